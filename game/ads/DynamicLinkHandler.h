#pragma once
// Logs every deep link the game receives ("Received dynamic link ..."); links change nothing else. The
// text is escaped and cut before it reaches the log, and links of another scheme are logged as ignored.
#include "game/common/EngineTypes.h"

#include <string>

namespace game {

class DynamicLinkHandler : public Component {
public:
    static constexpr const char* Scheme = "skipjack://";
    static constexpr size_t LoggedLength = 300;

    void Start() override;
    void OnDestroy() override;
    void Describe(Describer&) override {}

    /// Logs one received link (main thread).
    static void OnLinkReceived(const std::string& url);

private:
    int token = 0;
};

}  // namespace game
