/*
 * Turns each logged event into one JSON line and appends it to a file, together with the user id,
 * user properties and session number held in the object. LogEvent is the main path: it picks up
 * the last session number from disk once, decides whether a new session starts, cleans the
 * parameters, rolls the file if the line would overflow it, then writes. The dependency check runs
 * apart from this and uses just the simulated status, copied before its thread starts.
 */
#include "engine/services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// The length counts bytes, so a cut can split a UTF-8 character; the dumps in LogEvent replace
// such broken bytes.
std::string CutAnalyticsText(const std::string& text, size_t length) {
    std::string out;
    for (unsigned char c : text) {
        if (out.size() >= length) break;
        out += (c < 0x20 || c == 0x7f) ? ' ' : static_cast<char>(c);
    }
    return out;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

AnalyticsService::AnalyticsService(std::string filePath, std::function<LocalDateTime()> clock, uintmax_t maxFileBytes)
    : path(std::move(filePath)), now(std::move(clock)), maxBytes(maxFileBytes) {}

AnalyticsService::~AnalyticsService() {
    if (check.joinable()) check.join();
}

std::string AnalyticsService::RolledFilePath() const {
    std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + ".1" + p.extension().string())).string();
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier check is
    // waited for first.
    if (check.joinable()) check.join();
    DependencyStatus result = simulated;
#ifdef __EMSCRIPTEN__
    // No threads in a page: the check answers at once.
    if (done) done(result);
    return;
#endif
    check = std::thread([done = std::move(done), result] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a check takes a moment
        if (done) done(result);
    });
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties[CutAnalyticsText(name, MaxNameLength)] = CutAnalyticsText(value, MaxTextLength);
}

void AnalyticsService::ReadLastSession() {
    sessionRead = true;
    // The rolled file is the fallback for when the current one is absent, blank or ends in a line
    // that does not parse.
    for (const std::string& file : {path, RolledFilePath()}) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        in.seekg(0, std::ios::end);
        std::streamoff size = in.tellg();
        // The last 8192 bytes may begin in the middle of a line, which does no harm because just
        // the last line is parsed.
        std::streamoff from = size > 8192 ? size - 8192 : 0;
        in.seekg(from);
        std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t end = tail.find_last_not_of('\n');
        if (end == std::string::npos) continue;
        size_t start = tail.rfind('\n', end);
        auto line = nlohmann::json::parse(tail.substr(start == std::string::npos ? 0 : start + 1, end + 1), nullptr, false);
        if (line.is_object() && line.contains("session") && line["session"].is_number_integer()) {
            session = line["session"].get<int>();
            return;
        }
    }
}

void AnalyticsService::LogEvent(const std::string& name, const nlohmann::json& parameters) {
    if (!collecting) return;
    if (!sessionRead) ReadLastSession();
    LocalDateTime at = now ? now() : LocalDateTime();
    // With 3 read from the file, the run's first event gets session 4. At the default timeout of
    // 1800 seconds, an event exactly 1800 seconds after the last one stays in its session.
    if (!lastEvent || at - *lastEvent > sessionTimeout) ++session;
    lastEvent = at;

    nlohmann::json params = parameters.is_object() ? parameters : nlohmann::json::object();
    nlohmann::json cleaned = nlohmann::json::object();
    // Names that become equal once cut share one entry, and the later one wins. Text inside nested
    // objects or arrays is left uncut.
    for (auto it = params.begin(); it != params.end(); ++it)
        cleaned[CutAnalyticsText(it.key(), MaxNameLength)] = it->is_string() ? nlohmann::json(CutAnalyticsText(it->get<std::string>(), MaxTextLength)) : *it;
    // The default error handler throws on invalid UTF-8; this one writes a replacement character
    // instead.
    std::string paramsText = cleaned.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (paramsText.size() > MaxParametersBytes) cleaned = {{"truncated", true}};

    nlohmann::json line = {{"event", CutAnalyticsText(name, MaxNameLength)},
                           {"parameters", cleaned},
                           {"user_properties", userProperties},
                           {"user_id", userId},
                           {"session", session},
                           {"time", at.ToIso()}};
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    // The rename replaces an earlier rolled file, so one older file is kept. If the size cannot be
    // read, as before the first event, nothing is rolled.
    if (!ec && size + text.size() > maxBytes) std::filesystem::rename(path, RolledFilePath(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
}

}  // namespace engine
