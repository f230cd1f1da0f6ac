/*
 * Moves a strip of pages and keeps the page index, strip position, dots and arrow buttons in
 * agreement. Next and Pre step relative to the current page, while SetCurrentWorld jumps to one;
 * both routes change currentPos and newPosX together, then move the strip and redraw the dots.
 * Enabling and disabling the component swaps the music.
 */
#include "game/menu/MapControllerUI.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SoundManager.h"
#include "game/menu/MenuClick.h"

#include <algorithm>

namespace game {

namespace {
const Color DotColor{1, 1, 1, 0.5f};
const Color CurrentDotColor{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr float DotSize = 28, CurrentDotSize = 38;
}  // namespace

void MapControllerUI::OnEnable() { SoundManager::PlayMusic(music); }

void MapControllerUI::OnDisable() {
    // The manager is checked first because its own track is read through the instance.
    if (SoundManager::Instance) SoundManager::PlayMusic(SoundManager::Instance->musicsGame);
}

void MapControllerUI::Start() { UpdateDots(); }

void MapControllerUI::Next() {
    if (!allowPressButton) return;
    StepBy(1);
    PlayMenuClick();
}

void MapControllerUI::Pre() {
    if (!allowPressButton) return;
    StepBy(-1);
    PlayMenuClick();
}

void MapControllerUI::StepBy(int pages) {
    allowPressButton = false;
    // Pages to the right lie at negative x, so stepping forward ends at MinPosX and stepping back
    // ends at 0.
    float limit = pages > 0 ? MinPosX() : 0;
    if (newPosX != limit) {
        currentPos += pages;
        // With a step of 720 and 3 pages, Next goes from 0 to -720 to -1440, and a further press
        // changes nothing. The inner min keeps the lower bound at or below 0 even for a page count
        // of 0, where MinPosX is positive and clamp would get reversed bounds.
        newPosX = std::clamp(newPosX - step * float(pages), std::min(MinPosX(), 0.0f), 0.0f);
        MoveStrip();
        UpdateDots();
    }
    allowPressButton = true;
}

void MapControllerUI::SetCurrentWorld(int world) {
    // A world beyond the strip shows its nearest end rather than a page that does not exist.
    currentPos = std::clamp(world - 1, 0, std::max(0, howManyBlocks - 1));
    // World 3 gives page index 2 and x = -1440; with 3 pages, world 9 lands there too, and world 0
    // gives the first page.
    newPosX = std::clamp(-step * float(currentPos), std::min(MinPosX(), 0.0f), 0.0f);
    MoveStrip();
    UpdateDots();
}

void MapControllerUI::MoveStrip() {
    if (BlockLevel) BlockLevel->anchoredPosition.x = newPosX;
}

// Every dot is reset before the current one is highlighted, so the previous page need not be
// remembered. Empty slots are skipped, and a page without a dot simply highlights none.
void MapControllerUI::UpdateDots() {
    for (engine::Image* dot : Dots) {
        if (!dot) continue;
        dot->color = DotColor;
        if (auto* rt = dot->GetComponent<engine::RectTransform>()) rt->sizeDelta = {DotSize, DotSize};
    }
    if (currentPos >= 0 && currentPos < int(Dots.size()))
        if (engine::Image* dot = Dots[size_t(currentPos)]) {
            dot->color = CurrentDotColor;
            if (auto* rt = dot->GetComponent<engine::RectTransform>()) rt->sizeDelta = {CurrentDotSize, CurrentDotSize};
        }
    // With 3 pages, next is pressable at indexes 0 and 1, previous at 1 and 2; a single page
    // disables both.
    if (btnNext) btnNext->interactable = currentPos < howManyBlocks - 1;
    if (btnPre) btnPre->interactable = currentPos > 0;
}

void MapControllerUI::Describe(Describer& d) {
    d.Field("BlockLevel", BlockLevel)
        .Field("howManyBlocks", howManyBlocks)
        .Field("step", step)
        .Field("Dots", Dots)
        .Field("newPosX", newPosX)
        .Field("currentPos", currentPos)
        .Field("music", music)
        .Field("btnNext", btnNext)
        .Field("btnPre", btnPre)
        .Field("allowPressButton", allowPressButton)
        .Method("Next", &MapControllerUI::Next)
        .Method("Pre", &MapControllerUI::Pre);
}

}  // namespace game
