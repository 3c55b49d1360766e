#include "app/Report.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"

namespace app {

const engine::Component* FindByTypeName(const engine::World& world, const std::string& type) {
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (type == c->TypeName()) return c.get();
        }
    }
    return nullptr;
}

engine::Json BuildReport(const engine::World& world, const std::vector<std::string>& inspect) {
    engine::Json report;
    report["scene"] = world.activeSceneName();
    report["frames"] = world.time().frameCount;
    report["seconds"] = world.time().realTime;
    report["timeScale"] = world.time().timeScale;
    engine::Json log = engine::Json::array();
    for (const std::string& line : engine::Log::Instance().Lines())
        log.push_back(line);
    report["log"] = std::move(log);
    engine::Json inspected = engine::Json::object();
    for (const std::string& type : inspect) {
        const engine::Component* c = FindByTypeName(world, type);
        inspected[type] = c ? engine::Registry::Instance().Inspect(*c) : engine::Json(nullptr);
    }
    report["inspect"] = std::move(inspected);
    return report;
}

}  // namespace app
