#pragma once

#include "engine/core/SingleInstance.h"

namespace game {

// The game's music, once for the whole run: the first audio manager to wake keeps playing
// across every scene load and later copies remove themselves. Its object carries the music
// source. It also owns the global sound switches: the volume from "musicaActivada" at launch
// and the pause of all sound while the game is paused.
class AudioManagerController : public engine::SingleInstance<AudioManagerController> {
  public:
    static void Register();

    // Holds every sound where it is.
    void PausarMusica();
    // Lets every held sound go on.
    void RenaudarMusica();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
