// Canals in the document: each edit one step of the one history, kept in sections of the project file that a copy
// without canals ignores and keeps, gone from the file when the canal is deleted.
#include "canal/Estaca.h"
#include "project/ArquivoCanal.h"
#include "project/ArquivoProjeto.h"
#include "project/Projeto.h"
#include "tests/project/ArquivosTeste.h"
#include "tests/support/ProjetoTeste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace sulvo;

namespace {

TConjuntoCriterios Daee() {
    auto achado = ProcurarConjunto(SULVO_BIN_DIR, "DAEE");
    EXPECT_TRUE(achado);
    return achado ? achado->Conjunto : TConjuntoCriterios{};
}

// 2 km of ground as a sheet pastes it: a heading, then the station (in stations on even lines, in metres on odd
// ones) and the elevation with the comma; gentle to 1 000 m, falling 1 % to 1 400 m, gentle again.
std::string TerrenoColado() {
    std::string texto = "Estaca\tCota\n";
    for (int e = 0; e <= 100; ++e) {
        const double x = 20.0 * e;
        const double cota = x <= 1000   ? 105 - 0.0003 * x
                            : x <= 1400 ? 104.7 - 0.01 * (x - 1000)
                                        : 100.7 - 0.0003 * (x - 1400);
        texto += (e % 2 ? FormatarMetros(x) : FormatarEstaca(x)) + "\t" + FormatarMetros(cota, ',', 3) + "\n";
    }
    return texto;
}

// Two earth reaches under DAEE, 3 m³/s at the start and 4 m³/s after an inflow at 1 200 m.
TCanal CanalNovo() {
    TCanal c;
    c.Nome = "Canal Norte";
    c.Rota.Q = 3;
    c.Rota.Vazoes = {{1200, 4, "Afluente"}};
    for (double inicio : {0.0, 1000.0}) {
        TTrecho t;
        t.Inicio = inicio, t.Fim = inicio + 1000, t.I = 0.0003;
        t.Secao.Forma = TFormaCanal::Trapezoidal;
        t.Secao.b = 1, t.Secao.z = 1.5, t.Secao.f = 0.40;
        t.Revestimento = "Terra";
        t.Criterios = Daee();
        c.Rota.Trechos.push_back(t);
    }
    c.Rota.Trechos[0].CotaFundo = 103.2;
    return c;
}

// Section names of a project file, in their order.
std::vector<std::string> Secoes(const std::string& caminho) {
    TIniFile ini(caminho);
    return ini.ReadSections();
}

// The lines of the canal sections, as they lie in the file.
std::string TextoDosCanais(const std::string& bytes) {
    std::string texto;
    bool dentro = false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t fim = bytes.find('\n', pos);
        fim = fim == std::string::npos ? bytes.size() : fim + 1;
        const std::string linha = bytes.substr(pos, fim - pos);
        if (!linha.empty() && linha[0] == '[')
            dentro = linha.rfind("[CANAL", 0) == 0 || linha.rfind("[SULVOCANAIS]", 0) == 0;
        if (dentro)
            texto += linha;
        pos = fim;
    }
    return texto;
}

} // namespace

TEST(ProjetoCanal, ACanalFromAPastedGroundIsSizedGivenDropsEditedSavedReopenedAndUndoneStepByStep) {
    PastaTemporaria pasta;
    TProjeto p;
    p.Carregar(TCalculo(TipoCalculo::Trapezoidal, "Trapezoidal 1"));
    p.MarcarSalvo();
    int avisos = 0;
    p.AoAlterarCanais = [&] { ++avisos; };
    std::vector<TListaCanais> estados{p.Canais()};

    p.AdicionarCanal(CanalNovo());
    estados.push_back(p.Canais());

    std::vector<TPontoTerreno> terreno;
    std::string erro;
    ASSERT_TRUE(LerTerrenoTexto(TerrenoColado(), terreno, &erro)) << erro;
    ASSERT_EQ(terreno.size(), 101u);
    EXPECT_DOUBLE_EQ(terreno[61].Estaca, 1220);
    EXPECT_DOUBLE_EQ(terreno[61].Cota, 102.5);
    p.AlterarCanal(0, "Colar terreno", [&](TCanal& c) { c.Rota.Terreno = terreno; });
    estados.push_back(p.Canais());

    // Every reach sized at once under DAEE, for its largest discharge, keeping the earth's 1,5:1 sides.
    std::vector<TTrechoDimensionado> dimensionados;
    p.AlterarCanal(0, "Dimensionar trechos", [&](TCanal& c) { c.Rota = DimensionarTrechos(c.Rota, dimensionados); });
    estados.push_back(p.Canais());
    ASSERT_EQ(dimensionados.size(), 2u);
    const TRota& rota = p.Canais()[0].Rota;
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(dimensionados[i].Dimensionado) << dimensionados[i].Motivo;
        EXPECT_EQ(rota.Trechos[i].Secao.z, 1.5);
        const TResultadoTrecho r = CalcularTrecho(rota, i);
        ASSERT_TRUE(r.Verificacao);
        EXPECT_TRUE(r.Verificacao->Atende()) << i;
    }
    // The second reach, sized for 4 m³/s, is no narrower than the first, sized for 3.
    EXPECT_GE(rota.Trechos[1].Secao.b, rota.Trechos[0].Secao.b);

    // By hand, the steepest slope the earth lining takes on the second reach: at DAEE's 1,5 m/s for earth the
    // section carries 4 m³/s with A = 2,6667 m², so 1,5·y² + b·y = A, and Manning with the earth's n = 0,022
    // gives I = (n·V/R^(2/3))². The ground falls 1 % between 1 000 and 1 400 m: drops there.
    const double b = rota.Trechos[1].Secao.b, A = 4 / 1.5;
    const double y = (-b + std::sqrt(b * b + 6 * A)) / 3;
    const double R = A / (b + 2 * y * std::sqrt(3.25));
    const double porMao = std::pow(0.022 * 1.5 / std::pow(R, 2.0 / 3), 2);
    const TResultadoTrecho segundo = CalcularTrecho(rota, 1, p.Canais()[0].Passos);
    EXPECT_NEAR(segundo.DeclividadeMaxima, porMao, 1e-9);
    EXPECT_LT(porMao, 0.01);
    ASSERT_FALSE(segundo.QuedasPropostas.empty());
    for (const TQuedaProposta& q : segundo.QuedasPropostas) {
        EXPECT_GE(q.Estaca, 1000);
        EXPECT_LE(q.Estaca, 1400);
    }

    // The bed proposed from the ground splits the reaches at the drops; then the engineer lowers the start 0,10 m.
    p.AlterarCanal(0, "Propor fundo", [](TCanal& c) { c.Rota = ProporFundo(c.Rota, c.Passos); });
    estados.push_back(p.Canais());
    EXPECT_GT(p.Canais()[0].Rota.Trechos.size(), 2u);
    EXPECT_EQ(VerificarRota(p.Canais()[0].Rota), "");
    const double cota = *p.Canais()[0].Rota.Trechos[0].CotaFundo;
    p.AlterarCanal(0, "Alterar cota do fundo", [&](TCanal& c) { c.Rota.Trechos[0].CotaFundo = cota - 0.1; });
    estados.push_back(p.Canais());
    // An edit that changes nothing is no step.
    p.AlterarCanal(0, "Alterar cota do fundo", [&](TCanal& c) { c.Rota.Trechos[0].CotaFundo = cota - 0.1; });
    EXPECT_EQ(p.Historico().Passos(), 5u);
    EXPECT_EQ(avisos, 5);
    EXPECT_TRUE(p.Alterado());

    // Saved and reopened: the same canal, to the last bit.
    const std::string caminho = (pasta.Caminho() / "canal.svo").string();
    EscreverArquivoProjeto(caminho, p, ',');
    p.MarcarSalvo();
    TProjeto reaberto;
    bool leu = false;
    LerArquivoProjeto(caminho, reaberto, leu);
    ASSERT_TRUE(leu);
    EXPECT_EQ(reaberto.Canais(), p.Canais());
    EXPECT_FALSE(reaberto.Alterado());

    // Undone step by step back to the project without canals, each state the one before it; then redone.
    for (std::size_t k = estados.size() - 1; k-- > 0;) {
        ASSERT_TRUE(p.PodeDesfazer());
        p.Desfazer();
        EXPECT_EQ(p.Canais(), estados[k]) << k;
    }
    EXPECT_FALSE(p.PodeDesfazer());
    EXPECT_TRUE(p.Canais().empty());
    while (p.PodeRefazer())
        p.Refazer();
    EXPECT_EQ(p.Canais(), estados.back());
    EXPECT_FALSE(p.Alterado());
}

// The copy that knows no canals writes into the same file what it knows (its save merges into the file): the
// canal sections stay, byte for byte, and this copy reads them back. Deleting the canal takes its sections out; a
// project that never had one is written byte-identically.
TEST(ProjetoCanal, ACopyWithoutCanalsKeepsTheirSectionsAndDeletingACanalErasesThem) {
    PastaTemporaria pasta;
    const std::string caminho = (pasta.Caminho() / "canais.svo").string();
    TProjeto p;
    p.Carregar(TCalculo(TipoCalculo::Trapezoidal, "Trapezoidal 1"));
    SemHistoricoNa(p, 0).Secao().Q = 2;
    TCanal canal = CanalNovo();
    ASSERT_TRUE(LerTerrenoTexto(TerrenoColado(), canal.Rota.Terreno));
    canal.Rota.Trechos[1].Secao.Forma = TFormaCanal::Irregular;
    canal.Rota.Trechos[1].Secao.Pontos = {{0, 0, 0.03}, {2, -1.5, 0.03}, {5, -1.6, 0.03}, {7, 0, 0.03}};
    canal.Rota.Trechos[1].Secao.MargemE = 0;
    p.AdicionarCanal(canal);
    p.AdicionarCanal(CanalNovo());
    EscreverArquivoProjeto(caminho, p, '.');
    const std::string salvo = LerBytes(caminho);
    EXPECT_EQ(LerBytes(caminho), salvo);
    EscreverArquivoProjeto(caminho, p, '.');
    EXPECT_EQ(LerBytes(caminho), salvo) << "a second save of the same project writes the same bytes";

    // The older copy: opens, changes the regular problem and saves the sections it knows into the same file.
    {
        TProjeto antigo;
        bool leu = false;
        LerArquivoProjeto(caminho, antigo, leu);
        ASSERT_TRUE(leu);
        TIniFile ini(caminho, '.');
        SemHistoricoNa(antigo, 0).Secao().Q = 5;
        GravarNoArquivo(antigo.Calculo(0).Secao(), ini);
        GravarNoArquivo(antigo.ID, ini);
        ini.UpdateFile();
    }
    const std::string depois = LerBytes(caminho);
    EXPECT_NE(depois, salvo);
    EXPECT_EQ(TextoDosCanais(depois), TextoDosCanais(salvo));
    TProjeto relido;
    bool leu = false;
    LerArquivoProjeto(caminho, relido, leu);
    ASSERT_TRUE(leu);
    EXPECT_EQ(relido.Canais(), p.Canais());
    EXPECT_EQ(relido.Calculo(0).Secao().Q, 5);

    // The first canal deleted: its reach sections go, the second canal's become the first's.
    relido.RemoverCanal(0);
    EscreverArquivoProjeto(caminho, relido, '.');
    TProjeto sem;
    LerArquivoProjeto(caminho, sem, leu);
    ASSERT_EQ(sem.Canais().size(), 1u);
    EXPECT_EQ(sem.Canais()[0], CanalNovo());
    const std::vector<std::string> um = Secoes(caminho);
    EXPECT_EQ(std::count(um.begin(), um.end(), "CANAL1"), 1);
    EXPECT_EQ(std::count(um.begin(), um.end(), "CANAL2"), 0);
    EXPECT_EQ(std::count(um.begin(), um.end(), "CANAL2.TRECHO1"), 0);
    // Every canal deleted: no canal section is left, and the file is the one a project without canals writes.
    sem.RemoverCanal(0);
    EscreverArquivoProjeto(caminho, sem, '.');
    for (const std::string& nome : Secoes(caminho))
        EXPECT_EQ(nome.find("CANAL"), std::string::npos) << nome;
    const std::string semCanais = (pasta.Caminho() / "sem.svo").string();
    EscreverArquivoProjeto(semCanais, sem, '.');
    EXPECT_EQ(LerBytes(caminho), LerBytes(semCanais));
}
