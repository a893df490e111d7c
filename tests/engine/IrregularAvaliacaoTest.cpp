// The three evaluations of an irregular section at a trial depth: wetted stretches, the dry/wet rule at the
// level, the roughness of partly wet end segments and the slice cutting of the divided method.
#include "engine/uIrregular.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace sulvo;

namespace {

class PromptGravado final : public IPrompt {
public:
    void Mensagem(const std::string& texto) override { mensagens.push_back(texto); }
    bool Confirmar(const std::string& pergunta) override {
        mensagens.push_back(pergunta);
        return false;
    }
    std::vector<std::string> mensagens;
};

// A section from (X, Y, Rug) triples, with YMinimo set as a calculation sets it.
TSulvoIrregular Secao(const std::vector<TPontoSecao>& pontos) {
    TSulvoIrregular s;
    s.Pontos = pontos;
    s.YMinimo = 0;
    for (const auto& p : pontos)
        s.YMinimo = std::min(s.YMinimo, p.Y);
    return s;
}

// Manning's discharge at unit slope of one flow area with one coefficient.
double Manning(double area, double perimetro, double rug) {
    return std::pow(area / perimetro, 2.0 / 3.0) * area / rug;
}

const std::vector<TPontoSecao> kTrapezio = {{0, 0, 0}, {2, -2, 0.015}, {6, -2, 0.015}, {8, 0, 0.015}};
const std::vector<TPontoSecao> kRetangulo10 = {{0, 0, 0}, {0, -2, 0.02}, {10, -2, 0.02}, {10, 0, 0.02}};
// A pocket 1 m deep on the left, the ground at 0 at X = 3, a trough 2 m deep on the right.
const std::vector<TPontoSecao> kBolsoEDique = {{0, 0, 0},     {1, -1, 0.02}, {2, -1, 0.02}, {3, 0, 0.02},
                                               {4, -2, 0.02}, {6, -2, 0.02}, {7, 0, 0.02}};

struct CasoAvaliacao {
    const char* nome;
    std::vector<TPontoSecao> pontos;
    double h;
    double A, P, S;
    double QConvencional; // per √I
    double QDivisao;      // per √I
    // Levees, ineffective areas and obstructions, and the water the ineffective areas hold still, m².
    std::vector<TRestricaoSecao> restricoes = {};
    double retida = 0;
};

class IrregularAvaliacaoTest : public ::testing::TestWithParam<CasoAvaliacao> {};

TEST_P(IrregularAvaliacaoTest, AreaPerimeterWidthAndBothDischarges) {
    const CasoAvaliacao& c = GetParam();
    TSulvoIrregular s = Secao(c.pontos);
    s.Restricoes = c.restricoes;
    PromptGravado prompt;
    s.DefinirPrompt(prompt);
    if (!c.restricoes.empty()) {
        // The subdivision's own pass over the ground line sees the same water (one n, no banks: one element).
        const TAvaliacao sub = s.AvaliarSubdivisao(c.h, 0.0004);
        EXPECT_NEAR(sub.A, c.A, 1e-4);
        EXPECT_NEAR(sub.P, c.P, 1e-4);
        EXPECT_NEAR(sub.S, c.S, 1e-4);
        EXPECT_NEAR(sub.Q / 0.02, c.QConvencional, 5e-3 * c.QConvencional / 100);
        EXPECT_NEAR(AreaRetida(s.Pontos, s.Restricoes, c.h + s.YMinimo), c.retida, 1e-12);
    }
    // Slope 0.0004 so that the √I factor is checked too.
    const double raizI = 0.02;
    const TAvaliacao conv = s.AvaliarConvencional(c.h, 0.0004);
    const TAvaliacao div = s.AvaliarDivisao(c.h, 0.0004);
    const TAvaliacao geo = s.AvaliarGeometria(c.h);
    for (const TAvaliacao& av : {conv, div, geo}) {
        EXPECT_EQ(av.Falha, TFalhaAvaliacao::Nenhuma);
        EXPECT_NEAR(av.A, c.A, 1e-4);
        EXPECT_NEAR(av.P, c.P, 1e-4);
        EXPECT_NEAR(av.S, c.S, 1e-4);
    }
    EXPECT_NEAR(conv.Q / raizI, c.QConvencional, 5e-3 * c.QConvencional / 100);
    EXPECT_NEAR(div.Q / raizI, c.QDivisao, 5e-3 * c.QDivisao / 100);
    EXPECT_EQ(geo.Q, 0);
    EXPECT_TRUE(prompt.mensagens.empty());
}

const double r2 = std::sqrt(2.0);
const double r13 = std::sqrt(13.0) / 3; // a 2/3 m wide, 1 m deep segment

INSTANTIATE_TEST_SUITE_P(
    Secoes, IrregularAvaliacaoTest,
    ::testing::Values(
        // One trapezoid, one coefficient: three slices in the divided method.
        CasoAvaliacao{"Trapezio", kTrapezio, 1, 5, 4 + 2 * r2, 6, 270.80, 300.0},
        // At the full depth the banks are dry and the crossings fall on them.
        CasoAvaliacao{"TrapezioCheio", kTrapezio, 2, 12, 4 + 4 * r2, 8, Manning(12, 4 + 4 * r2, 0.015),
                      2 * Manning(2, 2 * r2, 0.015) + Manning(8, 4, 0.015)},
        // The partly wet end segments take the coefficients of their own intervals.
        CasoAvaliacao{"RugosidadeDasPontas",
                      {{0, 0, 0}, {2, -2, 0.02}, {6, -2, 0.015}, {8, 0, 0.03}},
                      1,
                      5,
                      4 + 2 * r2,
                      6,
                      207.54,
                      287.50},
        // Two troughs under a ridge above the water: widths, areas and K add up before n_e is formed.
        CasoAvaliacao{
            "DuasCalhas",
            {{0, 0, 0}, {1, -2, 0.015}, {2, -2, 0.015}, {3, -0.5, 0.015}, {4, -2, 0.03}, {5, -2, 0.03}, {6, 0, 0.03}},
            1,
            3.1667,
            6.6398,
            4.3333,
            83.589,
            Manning(0.25, std::sqrt(1.25), 0.015) + Manning(1, 1, 0.015) + Manning(1.0 / 3, r13, 0.015) +
                Manning(1.0 / 3, r13, 0.03) + Manning(1, 1, 0.03) + Manning(0.25, std::sqrt(1.25), 0.03)},
        // Vertical walls count fully in the perimeter and the divided method sees a single slice.
        CasoAvaliacao{"Retangulo",
                      {{0, 0, 0}, {0, -2, 0.015}, {3, -2, 0.015}, {3, 0, 0.015}},
                      1,
                      3,
                      5,
                      3,
                      Manning(3, 5, 0.015),
                      Manning(3, 5, 0.015)},
        // A step rising inside the water belongs to the slice on its wet (deeper) side.
        CasoAvaliacao{"Degrau",
                      {{0, 0, 0}, {0, -2, 0.015}, {2, -2, 0.015}, {2, -1, 0.015}, {4, -1, 0.015}, {4, 0, 0.015}},
                      1.5,
                      4,
                      7,
                      4,
                      Manning(4, 7, 0.015),
                      Manning(3, 4.5, 0.015) + Manning(1, 2.5, 0.015)},
        // A horizontal bed stretch exactly at the level is dry: it splits the water and adds no perimeter.
        CasoAvaliacao{"BermaNoNivel",
                      {{0, 0, 0}, {1, -2, 0.015}, {2, -1, 0.015}, {3, -1, 0.015}, {4, -2, 0.015}, {5, 0, 0.015}},
                      1,
                      1.5,
                      2 * (std::sqrt(1.25) + r2),
                      3,
                      Manning(1.5, 2 * (std::sqrt(1.25) + r2), 0.015),
                      2 * (Manning(0.25, std::sqrt(1.25), 0.015) + Manning(0.5, r2, 0.015))},
        // A zero-width slot at the right crossing: its walls close the last slice, which holds no area.
        CasoAvaliacao{"FendaNaMargem",
                      {{0, 0, 0}, {2, -2, 0.015}, {5, -2, 0.015}, {5, -3, 0.015}, {5, 0, 0.015}},
                      2,
                      3.5,
                      r2 + 3 + 3,
                      4,
                      Manning(3.5, r2 + 6, 0.015),
                      Manning(0.5, r2, 0.015) + Manning(3, 3, 0.015)},
        // An ineffective area from 0 to 4 m up to Y = -0.5 in a 10 m by 2 m rectangle: below that level its water holds
        // still and the boundary with the flowing water is no ground (A 6, P 6 + 1 of the right wall); above it the
        // whole width flows; a permanent area never does.
        CasoAvaliacao{"AreaInefetiva",
                      kRetangulo10,
                      1,
                      6,
                      7,
                      6,
                      Manning(6, 7, 0.02),
                      Manning(6, 7, 0.02),
                      {{TTipoRestricao::Inefetiva, 0, 4, -0.5}},
                      4},
        CasoAvaliacao{"AreaInefetivaSuperada",
                      kRetangulo10,
                      1.8,
                      18,
                      13.6,
                      10,
                      Manning(18, 13.6, 0.02),
                      Manning(18, 13.6, 0.02),
                      {{TTipoRestricao::Inefetiva, 0, 4, -0.5}}},
        CasoAvaliacao{"AreaInefetivaPermanente",
                      kRetangulo10,
                      1.8,
                      10.8,
                      7.8,
                      6,
                      Manning(10.8, 7.8, 0.02),
                      Manning(10.8, 7.8, 0.02),
                      {{TTipoRestricao::InefetivaPermanente, 0, 4, -0.5}},
                      4 * 1.8},
        // A block 2 m wide and 0.5 m high on the bed from X = 4 to 6: under 1 m of water it takes 1 m² and adds its two
        // faces (0.5 m each) to the bed it covers (P = 1 + 4 + 0.5 + 2 + 0.5 + 4 + 1); the slices cut at its faces.
        // Under 0.4 m it parts the water in two.
        CasoAvaliacao{"Obstrucao",
                      kRetangulo10,
                      1,
                      9,
                      13,
                      10,
                      Manning(9, 13, 0.02),
                      2 * Manning(4, 5.5, 0.02) + Manning(1, 2, 0.02),
                      {{TTipoRestricao::Obstrucao, 4, 6, -1.5}}},
        CasoAvaliacao{"ObstrucaoAcimaDaAgua",
                      kRetangulo10,
                      0.4,
                      3.2,
                      9.6,
                      8,
                      Manning(3.2, 9.6, 0.02),
                      2 * Manning(1.6, 4.8, 0.02),
                      {{TTipoRestricao::Obstrucao, 4, 6, -1.5}}},
        // A levee at X = 3 (crest 0.2) keeps the left pocket dry at Y = -0.5: the trough's water alone, its side
        // slopes wet over √(0.75² + 1.5²) each. A levee topped (crest -0.7) lets the pocket hold its 0.75 m².
        CasoAvaliacao{"Dique",
                      kBolsoEDique,
                      1.5,
                      4.125,
                      2 + 2 * std::sqrt(2.8125),
                      3.5,
                      Manning(4.125, 2 + 2 * std::sqrt(2.8125), 0.02),
                      2 * Manning(0.5625, std::sqrt(2.8125), 0.02) + Manning(3, 2, 0.02),
                      {{TTipoRestricao::DiqueEsquerdo, 3, 3, 0.2}}},
        CasoAvaliacao{"DiqueSuperado",
                      kBolsoEDique,
                      1.5,
                      4.875,
                      2 + 2 * std::sqrt(2.8125) + 1 + 2 * std::sqrt(0.5),
                      5.5,
                      Manning(4.875, 2 + 2 * std::sqrt(2.8125) + 1 + 2 * std::sqrt(0.5), 0.02),
                      2 * Manning(0.5625, std::sqrt(2.8125), 0.02) + Manning(3, 2, 0.02) +
                          2 * Manning(0.125, std::sqrt(0.5), 0.02) + Manning(0.5, 1, 0.02),
                      {{TTipoRestricao::DiqueEsquerdo, 3, 3, -0.7}}}),
    [](const ::testing::TestParamInfo<CasoAvaliacao>& info) { return std::string(info.param.nome); });

TEST(IrregularAvaliacao, OneCoefficientEverywhereIsTheEquivalentRoughness) {
    // Q = (A/P)^(2/3)·A/n_e, so n_e follows from the discharge; any shape gives back the common n.
    const std::vector<std::vector<TPontoSecao>> formas = {
        kTrapezio,
        {{0, 0, 0}, {1, -2, 0.015}, {2, -2, 0.015}, {3, -0.5, 0.015}, {4, -2.5, 0.015}, {5, -2, 0.015}, {6, 0, 0.015}},
        {{0, 0, 0}, {0.5, -0.3, 0.015}, {0.5, -1.7, 0.015}, {3.2, -1.9, 0.015}, {7, 0, 0.015}}};
    for (const auto& pontos : formas) {
        TSulvoIrregular s = Secao(pontos);
        const TAvaliacao av = s.AvaliarConvencional(1.2, 1);
        EXPECT_NEAR(std::pow(av.A / av.P, 2.0 / 3.0) * av.A / av.Q, 0.015, 1e-12);
    }
}

// Water above an end stands against a vertical wall there, as HEC-RAS extends a cross section whose ends the water
// overtops; the wall is ground and counts in the wetted perimeter with the n of its end interval. By hand:
// - the trapezoid at h = 3 (1 m above both ends): the full trapezoid, 12 m², and 8 m × 1 m over it, A = 20 m²;
//   P = 2·√8 + 4 + 2·1 (the walls); S = 8. Divided: the two side slices hold a wall 1 m high and the bank,
//   A = (1 + 3)/2·2 = 4, P = 1 + √8; the middle one A = 12, P = 4.
// - a right end 1 m high, h = 2.5 (z = 0.5): a wall 0.5 m at the left end only; the right bank meets the water at
//   x = 6 + 2·2.5/3. A = (0.5 + 2.5)/2·2 + 2.5·4 + 2.5·(2·2.5/3)/2, P = 0.5 + √8 + 4 + √((2·2.5/3)² + 2.5²).
TEST(IrregularAvaliacao, WaterAboveAnEndStandsAgainstAVerticalWallThatCountsInThePerimeter) {
    const double n = 0.015;
    TSulvoIrregular s = Secao(kTrapezio);
    PromptGravado prompt;
    s.DefinirPrompt(prompt);
    const double r8 = std::sqrt(8.0);
    const TAvaliacao conv = s.AvaliarConvencional(3, 1);
    const TAvaliacao div = s.AvaliarDivisao(3, 1);
    const TAvaliacao geo = s.AvaliarGeometria(3);
    s.MargemE = 0;
    s.MargemD = 8;
    const TAvaliacao sub = s.AvaliarSubdivisao(3, 1);
    for (const TAvaliacao& av : {conv, div, geo, sub}) {
        EXPECT_NEAR(av.A, 20, 1e-12);
        EXPECT_NEAR(av.P, 2 * r8 + 4 + 2, 1e-12);
        EXPECT_NEAR(av.S, 8, 1e-12);
        EXPECT_EQ(av.Falha, TFalhaAvaliacao::Nenhuma);
    }
    EXPECT_NEAR(conv.Q, Manning(20, 2 * r8 + 6, n), 1e-9);
    EXPECT_NEAR(sub.Q, conv.Q, 1e-9); // one element between banks at the ends: the conventional section
    EXPECT_NEAR(div.Q, 2 * Manning(4, 1 + r8, n) + Manning(12, 4, n), 1e-9);
    EXPECT_TRUE(prompt.mensagens.empty());

    TSulvoIrregular alta = Secao({{0, 0, 0}, {2, -2, n}, {6, -2, n}, {8, 1, n}});
    const double xD = 2 * 2.5 / 3;
    const double area = (0.5 + 2.5) / 2 * 2 + 2.5 * 4 + 2.5 * xD / 2;
    const double perimetro = 0.5 + r8 + 4 + std::hypot(xD, 2.5);
    const TAvaliacao umaParede = alta.AvaliarConvencional(2.5, 1);
    EXPECT_NEAR(umaParede.A, area, 1e-12);
    EXPECT_NEAR(umaParede.P, perimetro, 1e-12);
    EXPECT_NEAR(umaParede.S, 6 + xD, 1e-12);
    EXPECT_NEAR(umaParede.Q, Manning(area, perimetro, n), 1e-9);
}

TEST(IrregularAvaliacao, SectionAtTheTopLevelHoldsNoWater) {
    TSulvoIrregular s = Secao({{0, 0, 0.015}, {3, 0, 0.015}, {5, 0, 0.015}});
    PromptGravado prompt;
    s.DefinirPrompt(prompt);
    for (const TAvaliacao& av : {s.AvaliarConvencional(0, 1), s.AvaliarDivisao(0, 1), s.AvaliarGeometria(0)}) {
        EXPECT_EQ(av.A, 0);
        EXPECT_EQ(av.P, 0);
        EXPECT_EQ(av.S, 0);
        EXPECT_EQ(av.Q, 0);
    }
    EXPECT_TRUE(prompt.mensagens.empty());
}

// The step section: intervals 4 and 5 (the upper bed and the right wall) lie above the water at h = 0.5.
const std::vector<TPontoSecao> kDegrauSemRugosidadeEmCima = {{0, 0, 0},      {0, -2, 0.015}, {2, -2, 0.015},
                                                             {2, -1, 0.015}, {4, -1, 0},     {4, 0, 0}};

TEST(IrregularAvaliacao, OnlyAWettedIntervalWithoutRoughnessIsReportedByName) {
    TSulvoIrregular s = Secao(kDegrauSemRugosidadeEmCima);
    s.Pontos[5].Rug = -0.01;
    PromptGravado prompt;
    s.DefinirPrompt(prompt);
    // At h = 0.5 the water stays below the step: the intervals without a coefficient are dry.
    EXPECT_NEAR(s.AvaliarConvencional(0.5, 1).Q, Manning(1, 3, 0.015), 1e-9);
    EXPECT_NEAR(s.AvaliarDivisao(0.5, 1).Q, Manning(1, 3, 0.015), 1e-9);
    EXPECT_TRUE(prompt.mensagens.empty());

    for (const TAvaliacao& av : {s.AvaliarConvencional(1.5, 1), s.AvaliarDivisao(1.5, 1)}) {
        EXPECT_EQ(av.Falha, TFalhaAvaliacao::RugosidadeInvalida);
        EXPECT_EQ(av.A, 0);
        EXPECT_EQ(av.Q, 0);
    }
    const std::string esperado = "Coeficiente de rugosidade não definido no intervalo 4, de (2 ; -1) a (4 ; -1).";
    EXPECT_EQ(prompt.mensagens, (std::vector<std::string>{esperado, esperado}));

    // The geometry alone needs no coefficient; a negative one is named as invalid, with the separator chosen.
    EXPECT_NEAR(s.AvaliarGeometria(1.5).A, 4, 1e-12);
    s.Pontos[4] = {3.5, -1, 0.015};
    s.DefinirSeparadorDecimal('.');
    prompt.mensagens.clear();
    EXPECT_EQ(s.AvaliarDivisao(1.5, 1).Falha, TFalhaAvaliacao::RugosidadeInvalida);
    EXPECT_EQ(prompt.mensagens, (std::vector<std::string>{
                                    "Coeficiente de rugosidade inválido no intervalo 5, de (3.5 ; -1) a (4 ; 0)."}));
}

// An end below the water is closed by a wall of its own interval's n: every method gives what it gives for the same
// section with that wall surveyed.
TEST(IrregularAvaliacao, WetEndIsClosedByTheSameWallASurveyWouldGive) {
    const std::vector<std::pair<std::vector<TPontoSecao>, std::vector<TPontoSecao>>> casos = {
        {{{0, 0, 0}, {2, -2, 0.015}, {4, -1, 0.03}}, {{0, 0, 0}, {2, -2, 0.015}, {4, -1, 0.03}, {4, 3, 0.03}}},
        {{{0, -1, 0}, {2, -2, 0.03}, {4, 0, 0.015}}, {{0, 3, 0}, {0, -1, 0.03}, {2, -2, 0.03}, {4, 0, 0.015}}}};
    for (const auto& [aberta, murada] : casos) {
        TSulvoIrregular s = Secao(aberta);
        TSulvoIrregular m = Secao(murada);
        for (TSulvoIrregular* x : {&s, &m}) {
            x->MargemE = 1;
            x->MargemD = 3;
        }
        const TAvaliacao pares[][2] = {{s.AvaliarConvencional(1.5, 1), m.AvaliarConvencional(1.5, 1)},
                                       {s.AvaliarDivisao(1.5, 1), m.AvaliarDivisao(1.5, 1)},
                                       {s.AvaliarSubdivisao(1.5, 1), m.AvaliarSubdivisao(1.5, 1)},
                                       {s.AvaliarGeometria(1.5), m.AvaliarGeometria(1.5)}};
        for (const auto& par : pares) {
            EXPECT_EQ(par[0].Falha, TFalhaAvaliacao::Nenhuma);
            EXPECT_GT(par[0].A, 0);
            EXPECT_DOUBLE_EQ(par[0].A, par[1].A);
            EXPECT_DOUBLE_EQ(par[0].P, par[1].P);
            EXPECT_DOUBLE_EQ(par[0].S, par[1].S);
            EXPECT_DOUBLE_EQ(par[0].Q, par[1].Q);
        }
    }
}

} // namespace
