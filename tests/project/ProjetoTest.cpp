// The project document: one history for every edit, and the modified state as the history's clean state.
#include "project/Projeto.h"

#include "engine/uTrapezoidal.h"
#include "engine/ucircular.h"
#include "project/ArquivoProjeto.h"
#include "tests/project/ArquivosTeste.h"
#include "tests/project/RetratoCalculo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace sulvo;

namespace {

// The whole document as one text: identification, every calculation in its order, the current one.
std::string Retrato(const TProjeto& p) {
    std::string t = p.ID.Nome + "/" + p.ID.Empresa + "/" + p.ID.Local + "/" + p.ID.Estado + "/" + p.ID.Tecnico + "/" +
                    p.ID.Data + "\n";
    for (const TCalculo& c : p.Calculos())
        t += RetratoCalculo(c) + "\n";
    return t + "atual: " + (p.Atual() ? p.Atual()->Nome : std::string("nenhum"));
}

TSulvoTrapezoidal& Trapezio(TCalculo& c) {
    return static_cast<TSulvoTrapezoidal&>(c.Secao());
}

// A canal calculated and a river surveyed, as a project just opened.
TProjeto Aberto() {
    TProjeto p;
    p.ID = {"Canal Norte", "Irrigação", "Petrolina", "PE", "José", "08/12/2026"};
    TCalculo canal(TipoCalculo::Trapezoidal, "Canal");
    TSulvoTrapezoidal& t = Trapezio(canal);
    t.Q = 2.5, t.H = 0.8, t.I = 0.0005, t.n = 0.015, t.z = 1.5, t.Comp = 100, t.Incognita = 5;
    canal.Calculado = t.Calcular();
    TCalculo rio(TipoCalculo::Irregular, "Rio");
    rio.Irregular()->Pontos = {{0, 0, 0}, {2, -2, 0.015}, {6, -2, 0.015}, {8, 0, 0.035}};
    rio.LarguraSecao = 8;
    rio.Secao().Q = 12, rio.Secao().I = 0.001, rio.Secao().Incognita = 1;
    p.Carregar(std::move(canal));
    p.Carregar(std::move(rio));
    p.MarcarSalvo();
    return p;
}

TEST(Projeto, EveryEditIsOneStepUndoneToTheSavedStateRedoneAndSavedAsItStands) {
    PastaTemporaria pasta;
    TProjeto p = Aberto();
    ASSERT_TRUE(p.Calculo(0).Calculado);
    const std::uint64_t canal = p.Calculo(0).Id(), rio = p.Calculo(1).Id();
    std::vector<std::string> estados{Retrato(p)};
    std::uint64_t bueiro = 0;
    // Edits on both calculations, the list and the identification, each followed by the state it leaves.
    const std::vector<std::function<void()>> edicoes = {
        [&] { p.Alterar(canal, "Alterar Vazão", [](TCalculo& c) { c.Secao().Q = 3; }); },
        [&] {
            p.Alterar(
                rio, "Calcular", [](TCalculo& c) { c.Calculado = c.Secao().Calcular(); }, false);
        },
        [&] { p.Alterar(rio, "Alterar ponto", [](TCalculo& c) { c.Irregular()->Pontos[1].Y = -2.5; }); },
        [&] {
            TIDProjeto id = p.ID;
            id.Nome = "Canal Sul";
            p.AlterarIdentificacao(id);
        },
        [&] { bueiro = p.Adicionar(TipoCalculo::Circular, "Bueiro", 0); },
        [&] {
            p.Alterar(bueiro, "Alterar Diâmetro", [](TCalculo& c) { static_cast<TSulvoCircular&>(c.Secao()).D = 1; });
        },
        [&] { p.Renomear(bueiro, "Bueiro BR-101"); },
        [&] { p.MudarTipo(bueiro, TipoCalculo::Retangular); },
        [&] { p.Mover(canal, 2); },
        [&] { p.Duplicar(rio); },
        [&] { p.Remover(canal); },
    };
    for (const auto& edicao : edicoes) {
        edicao();
        estados.push_back(Retrato(p));
        EXPECT_NE(estados.back(), estados[estados.size() - 2]) << "an edit changed nothing";
        EXPECT_TRUE(p.Alterado());
    }
    // The river calculated, then its survey edited: the results went with the edit, the top width among them.
    ASSERT_TRUE(p.PorId(rio));
    EXPECT_FALSE(p.PorId(rio)->Calculado);
    EXPECT_EQ(p.PorId(rio)->Irregular()->S, 0);
    EXPECT_EQ(p.PorId(rio)->Irregular()->A, 0);
    EXPECT_EQ(p.PorId(canal), nullptr);
    EXPECT_EQ(p.Tamanho(), 3u);

    // Undone one by one, every state comes back in turn, up to the saved one.
    for (std::size_t k = edicoes.size(); k-- > 0;) {
        ASSERT_TRUE(p.PodeDesfazer());
        p.Desfazer();
        EXPECT_EQ(Retrato(p), estados[k]) << "after undoing edit " << k;
    }
    EXPECT_FALSE(p.PodeDesfazer());
    EXPECT_FALSE(p.Alterado());
    EXPECT_TRUE(p.Calculo(0).Calculado); // the canal's results are again those of its inputs
    // The river's survey edit undone brings its results back with the inputs they belong to.
    for (std::size_t k = 0; k < 3; ++k)
        p.Refazer();
    EXPECT_EQ(Retrato(p), estados[3]);
    p.Desfazer();
    EXPECT_TRUE(p.PorId(rio)->Calculado);
    EXPECT_GT(p.PorId(rio)->Irregular()->S, 0);
    EXPECT_LT(p.PorId(rio)->Irregular()->S, 8);

    // Redone to the end, saved, reopened: the same document, unchanged.
    while (p.PodeRefazer())
        p.Refazer();
    EXPECT_EQ(Retrato(p), estados.back());
    EXPECT_TRUE(p.Alterado());
    EscreverArquivoProjeto(pasta / "p.svo", p, ',');
    p.MarcarSalvo();
    EXPECT_FALSE(p.Alterado());
    TProjeto lido;
    bool leuCerto = false;
    LerArquivoProjeto(pasta / "p.svo", lido, leuCerto);
    ASSERT_TRUE(leuCerto);
    EXPECT_EQ(Retrato(lido), estados.back());
    EXPECT_FALSE(lido.Alterado());
    EXPECT_FALSE(lido.PodeDesfazer());

    // The saved state is a place in the history: one step back is a change, forward again is none; a new edit
    // made after undoing past the save leaves no way back to the saved state.
    p.Desfazer();
    EXPECT_TRUE(p.Alterado());
    p.Refazer();
    EXPECT_FALSE(p.Alterado());
    p.Desfazer();
    p.Renomear(rio, "Rio Grande");
    p.Desfazer();
    EXPECT_EQ(Retrato(p), estados[estados.size() - 2]);
    EXPECT_TRUE(p.Alterado());
    EXPECT_EQ(p.TextoRefazer(), "Renomear cálculo"); // the removal that was saved is no longer ahead
}

} // namespace
