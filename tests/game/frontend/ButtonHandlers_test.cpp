// The handlers the real scenes bind to a button's pointer events carry the names of the button
// table, and each resolves on the button's own object: a name that content and code spell
// differently would leave the button dead without a word.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Methods.h"
#include "engine/ui/PointerEvents.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

// One case: the scene to start, the button's path in it, and the method names expected in its down
// and up lists. `name` becomes part of the test's name, so it must be unique and hold letters,
// digits and underscores alone.
struct Handlers {
    const char* name;
    const char* scene;
    const char* path;
    const char* down;
    const char* up;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// the struct's raw bytes.
void PrintTo(const Handlers& row, std::ostream* os) {
    *os << row.name;
}

// Keeps the order of the bindings, and reports a binding with a `target` without stopping, so the
// names can still be compared.
std::vector<std::string> Names(const std::vector<engine::PointerEvents::Binding>& bindings) {
    std::vector<std::string> names;
    for (const auto& b : bindings) {
        EXPECT_TRUE(b.target.empty()) << b.method << " is sent elsewhere";
        names.push_back(b.method);
    }
    return names;
}

// Looks the method up under the type name of each component in turn; the first component that has
// it settles the answer.
bool Resolves(const engine::GameObject& object, const std::string& method) {
    for (const auto& c : object.components()) {
        if (engine::Methods::Instance().Find(c->TypeName(), method)) return true;
    }
    return false;
}

class ButtonHandlers : public ::testing::TestWithParam<Handlers> {};

TEST_P(ButtonHandlers, ContentBindsTheTablesNamesAndTheButtonHasThem) {
    const Handlers& row = GetParam();
    HeadlessGame w;
    w.Start(row.scene);
    engine::GameObject& boton = w.AnyObject(row.path);
    const auto& events = w.Component<engine::PointerEvents>(row.path);
    // Compared as whole lists of one name, so a missing or a second binding fails just as a wrong
    // name does.
    EXPECT_EQ(Names(events.down), std::vector<std::string>{row.down});
    EXPECT_EQ(Names(events.up), std::vector<std::string>{row.up});
    EXPECT_TRUE(Resolves(boton, row.down)) << row.down;
    EXPECT_TRUE(Resolves(boton, row.up)) << row.up;
}

const Handlers kButtons[] = {
    {"replay", "Nivel1.2", "CanvasGameOver/SegundasOportunidades/BotonReintentar",
     "TocandoBotonVidasReintentar", "BotonVidasReintentarTocado"},
    {"extra_ball", "Nivel1.2", "CanvasGameOver/SegundasOportunidades/BotonVidasPubli",
     "TocandoBotonVidasPubli", "BotonVidasPubliTocado"},
    {"sister_offer_get_it", "MenuPrincipal", "CanvasMenu/AnuncioJuegoHermano/BotonAnuncioConseguir",
     "TocandoBotonAnuncioConseguir", "BotonAnuncioConseguirTocado"},
    {"sister_offer_close", "MenuPrincipal", "CanvasMenu/AnuncioJuegoHermano/BotonCerrarAnuncio",
     "TocandoBotonCerrarAnuncio", "BotonCerrarAnuncioTocado"},
};

INSTANTIATE_TEST_SUITE_P(RealScenes, ButtonHandlers, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
