/*
 * Each frame Update advances the ad service, turns presses into a single close signal and hands it
 * to the topmost layer: the inspector, then a full-screen advertisement, then the banner, which
 * takes taps instead. Draw walks the same layers in the same order and paints only the first one
 * present. Both get their rectangles from LayoutFor, so what is drawn and what can be pressed
 * agree as long as they are given the same screen size. The only state kept between frames is
 * which pad buttons were down; everything else is asked of the service anew.
 */
#include "engine/app/AdOverlay.h"

#include "engine/input/InputState.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdService.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The left and top edges count as inside, the right and bottom ones do not.
bool OverlayInside(const Rect& r, Vector2 p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height; }

std::string OverlayTitle(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded video";
        case AdFormat::RewardedInterstitial: return "Rewarded interstitial";
        case AdFormat::AppOpen: return "App open";
    }
    return "";
}

std::string OverlayStateText(Ad::State s) {
    switch (s) {
        case Ad::State::Loading: return "loading";
        case Ad::State::Loaded: return "loaded";
        case Ad::State::Failed: return "failed to load";
        case Ad::State::Shown: return "shown";
        case Ad::State::Destroyed: return "destroyed";
    }
    return "";
}

constexpr GamepadButton OverlayCloseButtons[] = {GamepadButton::South, GamepadButton::East, GamepadButton::Start};

}  // namespace

AdOverlay::Layout AdOverlay::LayoutFor(Vector2 screen) {
    // One unit is a pixel at 1280x720, and the tighter axis decides. 1920x1080 gives 1.5, so the
    // close button is 108 pixels square at (1776, 36). Below half size the unit stops shrinking,
    // which is why the panel and banner are also capped by the screen.
    float unit = std::max(0.5f, std::min(screen.x / 1280.f, screen.y / 720.f));
    Layout l;
    float side = 72 * unit, margin = 24 * unit;
    l.close = {screen.x - side - margin, margin, side, side};
    float pw = std::min(screen.x - 2 * margin, 760 * unit), ph = std::min(screen.y - 4 * margin - side, 400 * unit);
    // Moved down a third of the button's side from the centre. At 1280x720 the panel is 760x400
    // with its top at 184, clear of the close button, which ends at 96.
    l.panel = {(screen.x - pw) / 2, (screen.y - ph) / 2 + side / 3, pw, ph};
    float bw = std::min(screen.x, 468 * unit), bh = 60 * unit;
    l.banner = {(screen.x - bw) / 2, screen.y - bh, bw, bh};
    return l;
}

std::string AdOverlay::CountdownText(const AdService& ads) {
    const Ad* ad = ads.Showing();
    if (!ad) return "";
    // Rounded up, so 2.1 seconds left reads as 3.
    int left = static_cast<int>(std::ceil(ads.Remaining()));
    bool rewards = ad->Format() == AdFormat::Rewarded || ad->Format() == AdFormat::RewardedInterstitial;
    // Held at 1 or more, so the line never says "Reward in 0" while the time is up but the reward
    // is not yet marked as earned.
    if (rewards) return ads.RewardEarned() ? "Reward earned" : "Reward in " + std::to_string(std::max(1, left));
    if (ad->Format() == AdFormat::Interstitial && left > 0) return "Close in " + std::to_string(left);
    return "";
}

// Call this once per frame, even with nothing to close: each call replaces padBefore. Because
// Update does so ahead of its branches, a button already held in the game when an advertisement
// appears is not taken for a new press.
bool AdOverlay::ClosePressed(const InputState& input, const Layout& layout) {
    bool pressed = false;
    for (const Pointer& p : input.Pointers())
        if (p.pressedThisFrame && OverlayInside(layout.close, p.position)) pressed = true;
    for (Key k : {Key::Escape, Key::Return, Key::Space, Key::Backspace})
        if (input.GetKeyDown(k)) pressed = true;
    // Pads by their own edges, whatever the game binds their buttons to.
    std::array<bool, GamepadButtonCount> now{};
    // All pads are merged into one state per button, so pressing South on a second pad while the
    // first still holds it gives no new edge.
    for (const Gamepad& pad : input.Gamepads())
        for (GamepadButton b : OverlayCloseButtons) now[static_cast<size_t>(b)] = now[static_cast<size_t>(b)] || pad.Button(b);
    for (GamepadButton b : OverlayCloseButtons)
        if (now[static_cast<size_t>(b)] && !padBefore[static_cast<size_t>(b)]) pressed = true;
    padBefore = now;
    return pressed;
}

void AdOverlay::Update(AdService& ads, const InputState& input, Vector2 screen, double seconds) {
    // Time moves first, so the checks below see the advertisement as it stands after this frame.
    ads.Advance(seconds);
    Layout layout = LayoutFor(screen);
    bool close = ClosePressed(input, layout);
    if (ads.InspectorOpen()) {
        if (close) ads.CloseInspector();
        return;
    }
    // CanClose is not consulted here; the press goes to the service as it is. Returning keeps the
    // same press from also reaching the banner.
    if (ads.Showing()) {
        if (close) ads.CloseShowing();
        return;
    }
    if (ads.VisibleBanner())
        for (const Pointer& p : input.Pointers())
            if (p.pressedThisFrame && OverlayInside(layout.banner, p.position)) {
                ads.TapBanner();
                // Two fingers landing on the banner in one frame count as one tap.
                break;
            }
}

void AdOverlay::Draw(const AdService& ads, Renderer& renderer) {
    Vector2 screen = renderer.ScreenSize();
    Layout l = LayoutFor(screen);
    // Recovers the scale from the button, which LayoutFor makes 72 units wide; change that number
    // in both places together.
    float unit = l.close.width / 72;
    auto style = [&](int size, Color color) {
        TextStyle s;
        s.font = kDefaultFont;
        s.size = std::max(8, static_cast<int>(size * unit));
        s.color = color;
        return s;
    };
    const Color ink{0.95f, 0.96f, 1.f, 1.f}, dim{0.62f, 0.66f, 0.74f, 1.f}, accent{1.f, 0.78f, 0.25f, 1.f};

    auto closeButton = [&](bool enabled) {
        renderer.FillRect(l.close, enabled ? Color{0.92f, 0.93f, 0.96f, 1} : Color{0.35f, 0.37f, 0.42f, 1});
        Color mark = enabled ? Color{0.1f, 0.11f, 0.14f, 1} : Color{0.55f, 0.57f, 0.62f, 1};
        float inset = l.close.width * 0.3f;
        // Four parallel lines per stroke, at -1.5, -0.5, 0.5 and 1.5 pixels. The offsets do not
        // scale with the unit.
        for (float d = -1.5f; d <= 1.5f; d += 1.f) {  // a bold X
            renderer.DrawLine({l.close.x + inset + d, l.close.y + inset}, {l.close.x + l.close.width - inset + d, l.close.y + l.close.height - inset}, mark);
            renderer.DrawLine({l.close.x + l.close.width - inset + d, l.close.y + inset}, {l.close.x + inset + d, l.close.y + l.close.height - inset}, mark);
        }
    };

    if (ads.InspectorOpen()) {
        renderer.FillRect({0, 0, screen.x, screen.y}, {0.05f, 0.06f, 0.08f, 0.94f});
        renderer.DrawText(style(44, ink), "Ad inspector", {l.panel.x, l.panel.y - 90 * unit});
        float y = l.panel.y - 20 * unit;
        auto lines = ads.Inventory();
        if (lines.empty()) renderer.DrawText(style(28, dim), "No advertisements requested yet.", {l.panel.x, y});
        for (const auto& line : lines) {
            // An advertisement on screen has been loaded too, so both states get the accent
            // colour.
            bool loaded = line.state == Ad::State::Loaded || line.state == Ad::State::Shown;
            renderer.DrawText(style(28, ink), OverlayTitle(line.format), {l.panel.x, y});
            renderer.DrawText(style(28, dim), line.unitId, {l.panel.x + l.panel.width * 0.42f, y});
            renderer.DrawText(style(28, loaded ? accent : dim), OverlayStateText(line.state), {l.panel.x + l.panel.width, y}, TextAlign::TopRight);
            y += 40 * unit;
        }
        closeButton(true);
        return;
    }

    if (const Ad* ad = ads.Showing()) {
        renderer.FillRect({0, 0, screen.x, screen.y}, {0.07f, 0.08f, 0.11f, 1});
        // The picture: a sky over a hill with a sun, in the game's colours.
        renderer.FillRect(l.panel, {0.36f, 0.62f, 0.86f, 1});
        // Starts 72% of the way down and fills the remaining 28%, so the hill ends exactly on the
        // panel's lower edge.
        Rect ground{l.panel.x, l.panel.y + l.panel.height * 0.72f, l.panel.width, l.panel.height * 0.28f};
        renderer.FillRect(ground, {0.33f, 0.66f, 0.3f, 1});
        float sun = l.panel.height * 0.18f;
        renderer.FillRect({l.panel.x + l.panel.width * 0.78f, l.panel.y + l.panel.height * 0.12f, sun, sun}, {1.f, 0.86f, 0.35f, 1});
        renderer.DrawRectOutline(l.panel, {0.92f, 0.93f, 0.96f, 1}, 3 * unit);
        Vector2 centre{l.panel.x + l.panel.width / 2, l.panel.y + l.panel.height * 0.38f};
        renderer.DrawText(style(72, ink), "Advertisement", centre, TextAlign::Center);
        renderer.DrawText(style(36, ink), OverlayTitle(ad->Format()), {centre.x, centre.y + 62 * unit}, TextAlign::Center);
        std::string countdown = CountdownText(ads);
        Vector2 below{screen.x / 2, l.panel.y + l.panel.height + 20 * unit};
        // Empty for app-open advertisements and for an interstitial whose time has run out; no
        // text is drawn then.
        if (!countdown.empty())
            renderer.DrawText(style(40, ads.RewardEarned() ? accent : ink), countdown, below, TextAlign::Top);
        bool rewards = ad->Format() == AdFormat::Rewarded || ad->Format() == AdFormat::RewardedInterstitial;
        if (rewards && !ads.RewardEarned())
            renderer.DrawText(style(24, dim), "Closing now forfeits the reward", {below.x, below.y + 48 * unit}, TextAlign::Top);
        renderer.DrawText(style(22, dim), ads.CanClose() ? "Close" : "Wait", {l.close.x + l.close.width / 2, l.close.y + l.close.height + 6 * unit},
                          TextAlign::Top);
        // Label and button colour both follow CanClose, so "Wait" goes with the greyed button.
        closeButton(ads.CanClose());
        return;
    }

    // Reached only when neither the inspector nor a full-screen advertisement is up.
    if (ads.VisibleBanner()) {
        renderer.FillRect(l.banner, {0.96f, 0.95f, 0.9f, 1});
        renderer.FillRect({l.banner.x, l.banner.y, l.banner.width, 3 * unit}, accent);
        renderer.DrawText(style(26, {0.12f, 0.13f, 0.16f, 1}), "Advertisement",
                          {l.banner.x + 16 * unit, l.banner.y + l.banner.height / 2}, TextAlign::Left);
        renderer.DrawText(style(20, {0.4f, 0.42f, 0.46f, 1}), "banner", {l.banner.x + l.banner.width - 16 * unit, l.banner.y + l.banner.height / 2},
                          TextAlign::Right);
    }
}

}  // namespace engine
