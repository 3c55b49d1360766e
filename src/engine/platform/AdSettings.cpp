/*
 * Turns a JSON settings file into a running ad network for a world. Loading checks the known keys
 * in turn and gives up at the first bad one with a reason, so a caller gets complete settings or
 * none. Installing picks a scripted or a simulated network from them, then shares that one object
 * between the world's services and a system that pumps its events. When loading fails, the world
 * gets neither the services nor the pump.
 */
#include "engine/platform/AdSettings.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SimulatedAdNetwork.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Stream formatting drops trailing zeros, so a limit of 60.0 reads "60" in an error message.
std::string FormatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Both limits are inclusive: a fillRate of 1 passes, 1.01 is refused. `out` is written only on
// success, and `error` must not be null.
bool NumberIn(const Json& root, const char* key, double low, double high, double* out,
              std::string* error) {
    const auto it = root.find(key);
    if (it == root.end() || !it->is_number()) {
        *error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    const double v = it->get<double>();
    if (!(v >= low && v <= high)) {
        *error = std::string("\"") + key + "\" must be from " + FormatNumber(low) + " to " +
                 FormatNumber(high);
        return false;
    }
    *out = v;
    return true;
}

bool AdUnitCharacters(const std::string& id) {
    if (id.empty() || id.size() > 200) return false;
    for (char c : id) {
        // Spelled-out ranges keep the test independent of the locale and refuse bytes outside
        // ASCII.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '/' || c == '.' ||
                        c == '~';
        if (!ok) return false;
    }
    return true;
}

// Hands the events raised since the last frame to the main loop, before any Update.
class AdEventPump : public WorldSystem {
  public:
    explicit AdEventPump(std::shared_ptr<AdNetwork> network) : network_(std::move(network)) {}
    void BeforeUpdate() override {
        // Polling comes first so that what falls due now is dispatched in this same frame; the
        // other way round it would wait for the next one.
        network_->Poll();
        network_->events().Dispatch();
    }

  private:
    std::shared_ptr<AdNetwork> network_;
};

}  // namespace

std::optional<AdSettings> LoadAdSettings(const std::filesystem::path& file, std::string* error) {
    std::string ignored;
    // `why` always refers to a real string, so the checks below can write a reason even when the
    // caller passed no `error`.
    std::string& why = error ? *error : ignored;
    FileReadError readError;
    const auto bytes = ReadWholeFile(file, AdSettings::kMaxFileBytes, &readError);
    if (!bytes) {
        why = readError.kind == FileReadError::Kind::Missing ? "missing" : readError.message;
        return std::nullopt;
    }
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // next test catches it too.
    const Json root = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!root.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    AdSettings settings;
    const auto unit = root.find("adUnitId");
    if (unit == root.end() || !unit->is_string() || !AdUnitCharacters(unit->get<std::string>())) {
        why = "\"adUnitId\" must be 1 to 200 letters, digits and - _ / . ~";
        return std::nullopt;
    }
    settings.adUnitId = unit->get<std::string>();
    if (!NumberIn(root, "fillRate", 0.0, 1.0, &settings.fillRate, &why)) return std::nullopt;
    if (!NumberIn(root, "loadDelay", 0.0, 60.0, &settings.loadDelay, &why)) return std::nullopt;
    // Optional, unlike the two keys above: when absent, the default in AdSettings stays.
    if (root.contains("videoSeconds") &&
        !NumberIn(root, "videoSeconds", 1.0, 120.0, &settings.videoSeconds, &why))
        return std::nullopt;
    if (root.contains("network")) {
        const Json& n = root["network"];
        // A value that is not a string compares unequal to both names and is refused here as well.
        if (n != "simulated" && n != "scripted") {
            why = "\"network\" must be \"simulated\" or \"scripted\"";
            return std::nullopt;
        }
        settings.scripted = n == "scripted";
    }
    // Checked whichever network is chosen, so a bad script also rejects a file that asks for the
    // simulated one.
    if (root.contains("script")) {
        const Json& s = root["script"];
        if (!s.is_string() || !ParseAdScript(s.get<std::string>(), &settings.script)) {
            why = "\"script\" must be reward, close-early, load-fails or show-fails";
            return std::nullopt;
        }
    }
    return settings;
}

void InstallAdNetwork(World& world, const std::filesystem::path& settingsFile, bool headless,
                      std::optional<AdScript> scriptOverride, AdVideoPresenter* presenter) {
    std::string error;
    const std::optional<AdSettings> settings = LoadAdSettings(settingsFile, &error);
    if (!settings) {
        DebugLog("Ad settings " + settingsFile.string() + ": " + error + "; no ads");
        return;
    }
    std::shared_ptr<AdNetwork> network;
    // Any one of the three is enough. A headless run therefore gets the scripted network even if
    // the file says "simulated", and the override wins over the file's script.
    if (headless || settings->scripted || scriptOverride) {
        const AdScript script = scriptOverride.value_or(settings->script);
        network = std::make_shared<ScriptedAdNetwork>(script);
    } else {
        SimulatedAdNetwork::Options options;
        options.fillRate = settings->fillRate;
        options.loadDelay = settings->loadDelay;
        options.videoSeconds = settings->videoSeconds;
        // The run's seed, so that a window run with a fixed --seed meets the same fills.
        options.seed = world.random().seed();
        network = std::make_shared<SimulatedAdNetwork>(options, presenter);
    }
    world.services().Set<AdNetwork>(network);
    world.services().Set(std::make_shared<AdUnitService>(AdUnitService{settings->adUnitId}));
    world.AddSystem(std::make_unique<AdEventPump>(network));
}

}  // namespace engine
