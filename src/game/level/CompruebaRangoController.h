#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Completion.h"

namespace game {

// The rank block of the challenge-complete panel: lights the star the challenge earned,
// promotes on the third star of ranks 0 to 3, or from rank 4 on counts the total up; then
// calls back whoever started the count, which shows the panel's way on.
class CompruebaRangoController : public engine::Behaviour {
  public:
    static void Register();

    int rango = 0;
    int estrellasRango = 0;
    int estrellasTotales = 0;

    void IniciarRangoDesafioCompleto(engine::Completion alContar);
    void Start() override;

  private:
    engine::Sequence CargarRangoDesafioCompleto();

    engine::Completion alContar_;
};

}  // namespace game
