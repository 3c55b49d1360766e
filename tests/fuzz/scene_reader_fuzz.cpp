// A scene file on any bytes, read and built as the game loads a scene, with the real prefabs
// expanded: the only way out is a ContentError naming the file and the place.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Registration.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonText.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::RegisterEverything();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::SceneFiles files(MINIGOLF_SOURCE_ROOT);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const engine::Json scene = engine::ParseJsonText(text, "fuzz.json");
        engine::World world;
        files.BuildSceneJson(world, scene, "fuzz.json");
    } catch (const engine::ContentError&) {
        // Refused with a message: what the game shows.
    }
    engine::Log::Instance().Clear();
    return 0;
}
