// Date-time texts on any bytes, in every regional form: a text that reads must write back
// to a text that reads as the same second, and the --clock form must do the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "engine/platform/DateTimeText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::DateTime now{2026, 3, 7, 21, 5, 3};
    engine::RegionalFormatForLocale(text);
    for (engine::RegionalFormat format :
         {engine::RegionalFormat::EnglishUnitedStates, engine::RegionalFormat::SpanishSpain,
          engine::RegionalFormat::Iso}) {
        const auto value = engine::ParseDateTimeText(text, format);
        engine::RemainingSeconds(text, now, format);
        if (!value) continue;
        if (!engine::IsValid(*value)) std::abort();
        const auto back =
            engine::ParseDateTimeText(engine::FormatDateTimeText(*value, format), format);
        if (!back || engine::DiffSeconds(*back, *value) != 0) std::abort();
    }
    if (const auto clock = engine::ParseIsoDateTime(text)) {
        const auto back = engine::ParseIsoDateTime(engine::FormatIsoDateTime(*clock));
        if (!back || engine::DiffSeconds(*back, *clock) != 0) std::abort();
        engine::AddHours(*clock, 24);
    }
    return 0;
}
