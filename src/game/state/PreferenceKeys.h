#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/platform/DateTimeText.h"

namespace engine {
class LocalClock;
class Preferences;
}  // namespace engine

namespace game {

// A key of the device preferences together with the type it holds, so that an integer key
// cannot be read or written as a text by mistake.
template <typename T>
struct PreferenceKey {
    std::string_view name;
};
using IntPreference = PreferenceKey<int>;
using TextPreference = PreferenceKey<std::string>;

// Every key the game keeps in the preferences. Switches are integers 0 and 1.
namespace prefs {

// 1 once the first-run setup has run.
inline constexpr IntPreference kPrimeraVez{"primeraVez"};
// Language flag: kIdiomaIngles or kIdiomaEspanol.
inline constexpr IntPreference kIdioma{"idioma"};
// Sound: kMusicaEncendida or kMusicaApagada. Note 0 is on, so a new player hears sound.
inline constexpr IntPreference kMusicaActivada{"musicaActivada"};
// 1 once the consent screen has been answered; ads start only then.
inline constexpr IntPreference kPrimeraVezConsent{"primeraVezConsent"};
// kConsentPersonalizado or kConsentRechazado.
inline constexpr IntPreference kConsent{"Consent"};
// 1 once the player followed the sister-game offer to its store page.
inline constexpr IntPreference kAnuncioTamrelMostrado{"anuncioTamrelMostrado"};
// Daily-challenge rotation, 1 to 6 (0 before the first period).
inline constexpr IntPreference kDesafioUltimoRango{"desafioUltimoRango"};

inline constexpr std::array<IntPreference, 7> kIntKeys = {
    kPrimeraVez,        kIdioma,  kMusicaActivada,
    kPrimeraVezConsent, kConsent, kAnuncioTamrelMostrado,
    kDesafioUltimoRango};

// Desktop only, beside the keys above: whether a hole pauses when the window loses focus.
inline constexpr IntPreference kPausaSinFoco{"pausaSinFoco"};
inline constexpr int kPausaSinFocoSi = 0;  // never written: on
inline constexpr int kPausaSinFocoNo = 1;

inline constexpr int kIdiomaIngles = 0;
inline constexpr int kIdiomaEspanol = 1;
inline constexpr int kMusicaEncendida = 0;
inline constexpr int kMusicaApagada = 1;
inline constexpr int kConsentPersonalizado = 0;
inline constexpr int kConsentRechazado = 1;  // ads are asked for as non-personalised

}  // namespace prefs

// The names of every key above: the game's own, which a full preferences file keeps first.
std::vector<std::string> KnownPreferenceNames();

// A key never written reads 0 or "".
int GetPreference(const engine::Preferences& preferences, IntPreference key);
std::string GetPreference(const engine::Preferences& preferences, TextPreference key);
// The value is kept in memory either way; false when the preferences file was not written.
bool SetPreference(engine::Preferences& preferences, IntPreference key, int value);
bool SetPreference(engine::Preferences& preferences, TextPreference key, std::string_view value);

// Whether sound is on by "musicaActivada" (anything but kMusicaApagada is on).
bool SoundEnabled(const engine::Preferences& preferences);
// Whether losing focus pauses a hole by "pausaSinFoco" (anything but kPausaSinFocoNo pauses).
bool PausesWithoutFocus(const engine::Preferences& preferences);

// Daily-challenge rotation: the value after `previous`, 1 to 6 and round again. A new
// installation (0) starts at 1, and so does any value a damaged store could hold.
int NextChallengeRotation(int previous);
// Moves "desafioUltimoRango" on by one step and returns the new value.
int AdvanceChallengeRotation(engine::Preferences& preferences);
// The challenge scene a rotation value selects; nullopt for values outside 1 to 6, where the
// challenge keeps its own default choice.
std::optional<std::string_view> ChallengeSceneForRotation(int rotation);

// A challenge period lasts one day from the moment it starts.
inline constexpr int kChallengePeriodHours = 24;

// The end of a challenge period starting at `now`, as date-time text in `format` (whole
// seconds; empty when `now` is not a valid date-time).
std::string ChallengeEndText(const engine::DateTime& now, engine::RegionalFormat format);
// The same from the device clock and the current regional settings.
std::string ChallengeEndText(const engine::LocalClock& clock);

// Seconds from `now` to the end text (positive while the period runs); nullopt when the text
// cannot be read (never written, damaged, foreign form), which the challenge treats as ended.
std::optional<double> ChallengeRemainingSeconds(std::string_view endText,
                                                const engine::DateTime& now,
                                                engine::RegionalFormat format);
std::optional<double> ChallengeRemainingSeconds(std::string_view endText,
                                                const engine::LocalClock& clock);

}  // namespace game
