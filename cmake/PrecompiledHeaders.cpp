// The precompiled header every engine module and the game share is made with this empty file.
