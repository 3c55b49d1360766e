/*
 * Reads and writes device preferences through typed keys, and holds the rules of the daily
 * challenge: which scene comes next and when its period ends. The rotation is a stored number that
 * AdvanceChallengeRotation moves on and ChallengeSceneForRotation turns into a scene name. The end
 * of a period is passed around as text, so the same regional format has to write it and read it
 * back.
 */
#include "game/state/PreferenceKeys.h"

#include "engine/platform/LocalClock.h"
#include "engine/platform/Preferences.h"

namespace game {

namespace {

constexpr int kFirstRotation = 1;
constexpr int kLastRotation = 6;

// In rotation order: value 1 takes the first name and 6 the last. Raising kLastRotation without
// adding a name would leave an empty one at the end.
constexpr std::array<std::string_view, kLastRotation> kChallengeScenes = {
    "Expert1.1", "Pro1.1", "Expert2.1", "Pro2.1", "Expert3.1", "Pro3.1"};

}  // namespace

std::vector<std::string> KnownPreferenceNames() {
    std::vector<std::string> names;
    for (IntPreference key : prefs::kIntKeys)
        names.emplace_back(key.name);
    // This key is not in kIntKeys, so it is added by hand; another key kept outside that array
    // needs the same.
    names.emplace_back(prefs::kPausaSinFoco.name);
    return names;
}

int GetPreference(const engine::Preferences& preferences, IntPreference key) {
    return preferences.GetInt(key.name);
}

std::string GetPreference(const engine::Preferences& preferences, TextPreference key) {
    return preferences.GetText(key.name);
}

bool SetPreference(engine::Preferences& preferences, IntPreference key, int value) {
    return preferences.SetInt(key.name, value);
}

bool SetPreference(engine::Preferences& preferences, TextPreference key, std::string_view value) {
    return preferences.SetText(key.name, value);
}

bool SoundEnabled(const engine::Preferences& preferences) {
    return GetPreference(preferences, prefs::kMusicaActivada) != prefs::kMusicaApagada;
}

bool PausesWithoutFocus(const engine::Preferences& preferences) {
    return GetPreference(preferences, prefs::kPausaSinFoco) != prefs::kPausaSinFocoNo;
}

int NextChallengeRotation(int previous) {
    // Compared before adding so that no stored value can overflow.
    if (previous < kFirstRotation || previous >= kLastRotation) return kFirstRotation;
    // Only 1 to 5 get here, so 5 gives 6, while 6, 0 and -3 have already gone back to 1.
    return previous + 1;
}

int AdvanceChallengeRotation(engine::Preferences& preferences) {
    const int next = NextChallengeRotation(GetPreference(preferences, prefs::kDesafioUltimoRango));
    // The result of the write is not looked at: the caller gets the new rotation even when the
    // preferences file could not be written.
    SetPreference(preferences, prefs::kDesafioUltimoRango, next);
    return next;
}

std::optional<std::string_view> ChallengeSceneForRotation(int rotation) {
    if (rotation < kFirstRotation || rotation > kLastRotation) return std::nullopt;
    return kChallengeScenes[static_cast<std::size_t>(rotation - kFirstRotation)];
}

std::string ChallengeEndText(const engine::DateTime& now, engine::RegionalFormat format) {
    // An empty text reads as already ended, which is the safe answer for a broken clock.
    if (!engine::IsValid(now)) return {};
    return engine::FormatDateTimeText(engine::AddHours(now, kChallengePeriodHours), format);
}

std::string ChallengeEndText(const engine::LocalClock& clock) {
    return ChallengeEndText(clock.Now(), engine::CurrentRegionalFormat());
}

std::optional<double> ChallengeRemainingSeconds(std::string_view endText,
                                                const engine::DateTime& now,
                                                engine::RegionalFormat format) {
    return engine::RemainingSeconds(endText, now, format);
}

std::optional<double> ChallengeRemainingSeconds(std::string_view endText,
                                                const engine::LocalClock& clock) {
    // The format is looked up at each call, so an end text stored before the regional settings
    // changed may no longer be readable and then gives nullopt.
    return ChallengeRemainingSeconds(endText, clock.Now(), engine::CurrentRegionalFormat());
}

}  // namespace game
