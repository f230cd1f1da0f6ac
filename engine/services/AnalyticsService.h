#pragma once
// The analytics stand-in: a dependency check that completes on a worker thread, a collection switch, user
// properties and a user id, a session timeout, and named events with named parameters. Each event is one
// JSON line appended to a file (analytics.jsonl in the data folder):
//   {"event":"level_up","parameters":{"level":2},"user_properties":{...},"user_id":"...","session":3,
//    "time":"2026-12-24T08:30:00"}
// A session begins with the run's first event and again after an inactivity longer than the timeout; its
// number goes on from the file's last line. The file rolls over to analytics.1.jsonl past a size limit.
// Everything but the dependency check's completion runs on the main thread.
#include "engine/services/LocalDateTime.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

enum class DependencyStatus : unsigned char {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

class AnalyticsService {
public:
    static constexpr uintmax_t DefaultMaxFileBytes = 4u << 20;
    static constexpr size_t MaxNameLength = 40, MaxParametersBytes = 2048, MaxTextLength = 100;

    AnalyticsService(std::string filePath, std::function<LocalDateTime()> now,
                     uintmax_t maxFileBytes = DefaultMaxFileBytes);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    /// What the next dependency check reports (Available unless a failure is being simulated).
    void SimulateDependencyStatus(DependencyStatus status) { simulated = status; }
    /// Checks (and would fix) the service's dependencies; `done` is called on a worker thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

    void SetAnalyticsCollectionEnabled(bool enabled) { collecting = enabled; }
    bool CollectionEnabled() const { return collecting; }
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetUserId(const std::string& id) { userId = id; }
    void SetSessionTimeoutDuration(double seconds) { sessionTimeout = seconds; }

    /// Appends one line while collection is on; names and texts are cut to sane lengths.
    void LogEvent(const std::string& name, const nlohmann::json& parameters);

    /// The session of the last event (0 before the first).
    int Session() const { return session; }
    const std::string& FilePath() const { return path; }
    std::string RolledFilePath() const;

private:
    void ReadLastSession();

    std::string path;
    std::function<LocalDateTime()> now;
    uintmax_t maxBytes;
    DependencyStatus simulated = DependencyStatus::Available;
    bool collecting = false;
    std::map<std::string, std::string> userProperties;
    std::string userId;
    double sessionTimeout = 30 * 60;
    int session = 0;
    std::optional<LocalDateTime> lastEvent;
    bool sessionRead = false;
    std::thread check;
};

}  // namespace engine
