#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthSteps.h"

namespace engine {

// The game's own sounds, synthesised from fixed seeds: the same name gives the same samples
// on every run. Every clip starts and ends at silence; the music loop joins end to start.
class Synth {
  public:
    // Changes whenever any sound comes out different: files kept from an older version are
    // not read as this one's.
    static constexpr int kVersion = 2;

    // Every name Make knows.
    static std::span<const std::string_view> Names();
    // Nullopt for an unknown name.
    static std::optional<AudioClip> Make(std::string_view name);
    // Make(name) in pieces, for a caller that spreads it over frames; nullopt for an
    // unknown name. The long sounds come in many small pieces, the short ones in one.
    static std::optional<SynthSteps> Steps(std::string_view name);
    // The length Make(name) will have, without making it; nullopt for an unknown name.
    static std::optional<std::size_t> FrameCount(std::string_view name);

    static AudioClip Click();             // UI button
    static AudioClip Shot();              // club hitting the ball
    static AudioClip Bounce();            // ball landing on turf
    static AudioClip Splash();            // ball falling into water
    static AudioClip Lava();              // ball falling into lava
    static AudioClip Applause(int size);  // 1, 2 or 3: a growing crowd
    static AudioClip Coin();
    static AudioClip PowerStep();
    static AudioClip LevelUp();
    static AudioClip Music();  // the loop under every scene
    static SynthSteps MusicSteps();
    static SynthSteps ApplauseSteps(int size);
    static AudioClip Wings();  // a bird taking off
};

}  // namespace engine
