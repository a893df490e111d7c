// sulvo-calc irregular: point files, fields, the JSON result, the discharge–depth curve and the exit status.
#include "tests/cli/RunCalc.h"
#include "tests/support/ArquivosHostis.h"
#include "tests/support/FilhoLimitado.h"
#include "tests/support/LevantamentoGerado.h"
#include "tests/support/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Arquivo(const std::string& nome) {
    return std::string("'") + SULVO_TEST_DATA + "/irregular/" + nome + "'";
}

CalcRun Irregular(const std::string& arquivo, const std::string& resto) {
    return RunCalc("irregular --pontos " + Arquivo(arquivo) + " " + resto);
}

// Standard error of a run whose standard output is dropped.
// The first value written for a key: the top-level fields come before the curve's samples.
double Numero(const std::string& json, const std::string& chave) {
    const std::string marca = "\"" + chave + "\": ";
    const auto pos = json.find(marca);
    if (pos == std::string::npos) {
        ADD_FAILURE() << "sem " << chave << " em " << json;
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::strtod(json.c_str() + pos + marca.size(), nullptr);
}

bool Contem(const std::string& json, const std::string& trecho) {
    return json.find(trecho) != std::string::npos;
}

std::size_t Ocorrencias(const std::string& texto, const std::string& trecho) {
    std::size_t n = 0;
    for (auto pos = texto.find(trecho); pos != std::string::npos; pos = texto.find(trecho, pos + 1))
        ++n;
    return n;
}

struct CasoCli {
    const char* nome;
    const char* arquivo;
    const char* campos;
    const char* chave;
    double valor;
    double tolerancia;
};

class IrregularCliResolveTest : public ::testing::TestWithParam<CasoCli> {};

TEST_P(IrregularCliResolveTest, SolvesTheUnknown) {
    const CasoCli& c = GetParam();
    const CalcRun r = Irregular(c.arquivo, c.campos);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(Contem(r.out, "\"ok\": true")) << r.out;
    EXPECT_NEAR(Numero(r.out, c.chave), c.valor, c.tolerancia) << r.out;
    EXPECT_TRUE(Contem(r.out, "\"mensagens\": []")) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Incognitas, IrregularCliResolveTest,
    ::testing::Values(CasoCli{"VazaoConvencional", "trapezio.txt", "H=1 I=0.001", "Q", 8.563, 0.0005},
                      CasoCli{"VazaoDivisao", "trapezio.txt", "H=1 I=0,001 Metodologia=1", "Q", 9.487, 0.0005},
                      CasoCli{"Profundidade", "trapezio.txt", "Incognita=1 Q=2 I=0.001", "H", 0.4235, 0.00005},
                      CasoCli{"RugosidadeSemIntervalos", "sem_rugosidade.txt", "Incognita=3 Q=8.563 H=1 I=0.001", "n",
                              0.015, 0.00001},
                      CasoCli{"VirgulaEFimDeLinhaWindows", "retangulo_crlf.txt", "Incognita=1 Q=3 I=0.001", "Yc",
                              0.4671, 0.00005}),
    [](const ::testing::TestParamInfo<CasoCli>& info) { return std::string(info.param.nome); });

TEST(IrregularCli, EveryFieldByItsOwnName) {
    // Without --escavada the section is natural: it has no earthwork to write.
    EXPECT_FALSE(Contem(Irregular("duas_calhas.txt", "H=1 I=1 Comp=10").out, "Vol_Terra"));
    const CalcRun r = Irregular("duas_calhas.txt", "--escavada H=1 I=1 Comp=10");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NEAR(Numero(r.out, "S"), 4.3333, 0.00005);
    EXPECT_NEAR(Numero(r.out, "A"), 3.1667, 0.00005);
    EXPECT_NEAR(Numero(r.out, "P"), 6.6398, 0.00005);
    EXPECT_NEAR(Numero(r.out, "Vol_Terra"), 31.667, 0.0005);
    EXPECT_NEAR(Numero(r.out, "V"), Numero(r.out, "Q") / Numero(r.out, "A"), 1e-12);
    EXPECT_EQ(Numero(r.out, "YMinimo"), -2);
    EXPECT_EQ(Numero(r.out, "Comp"), 10);
    for (const char* chave : {"H", "I", "n", "E", "Yc", "NF", "Incognita", "Metodologia"})
        EXPECT_TRUE(std::isfinite(Numero(r.out, chave))) << chave;
    EXPECT_TRUE(Contem(r.out, "\"Regime\": \"Supercrítico\"")) << r.out;
    EXPECT_TRUE(Contem(r.out, "\"Incognita\": 0, \"Metodologia\": 0")) << r.out;
    EXPECT_FALSE(Contem(r.out, "\"curva\"")) << r.out;
    EXPECT_FALSE(Contem(r.out, "\"Pontos\"")) << r.out;
}

TEST(IrregularCli, CurveOfBothMethodsAtTheSolvedSlope) {
    const CalcRun r = Irregular("trapezio.txt", "Incognita=2 Q=2 H=1 --curva");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto inicio = r.out.find("\"curva\": [");
    ASSERT_NE(inicio, std::string::npos) << r.out;
    const std::string curva = r.out.substr(inicio);
    const std::size_t amostras = Ocorrencias(curva, "\"h\": ");
    EXPECT_GE(amostras, 99u);
    EXPECT_LE(amostras, 100u);
    EXPECT_EQ(Ocorrencias(curva, "\"Q_divisao\": "), amostras);
    EXPECT_EQ(Ocorrencias(curva, "\"Q_convencional\": "), amostras);
    EXPECT_NEAR(Numero(curva, "h"), 0.02, 1e-15);
    // The 50th sample is at h = 1, the given depth: its conventional discharge is the solver's last one.
    std::size_t pos = curva.find("\"h\": ");
    for (int k = 1; k < 50; ++k)
        pos = curva.find("\"h\": ", pos + 1);
    const std::string cinquenta = curva.substr(pos);
    EXPECT_NEAR(Numero(cinquenta, "h"), 1, 1e-12);
    EXPECT_NEAR(Numero(cinquenta, "Q_convencional"), Numero(r.out, "Q"), 1e-9);
    EXPECT_NEAR(Numero(cinquenta, "Q_divisao") / Numero(cinquenta, "Q_convencional"), 300.0 / 270.80, 1e-4);
}

// A critical depth above the lower end stands against the walls that extend the ends, and is said to: the section,
// 4 m wide at the top and 3.5 m² full, is a 4 m rectangle above 1.5 m, where A = 3.5 + 4·(y − 1.5) and A³/S = Q²/g.
TEST(IrregularCli, ACriticalDepthAboveTheLowerEndStandsAgainstTheWallsAndAFifoIsRefusedAtOnce) {
    PastaTemporaria pasta;
    std::ofstream(pasta / "s3.txt") << "0;0;0.03\n1;-1;0.03\n2;-1.5;0.03\n3;-1;0.03\n4;0;0.03\n";
    const CalcRun r = RunCalc("irregular --pontos " + (pasta / "s3.txt") + " Incognita=0 H=1 I=0.1");
    EXPECT_EQ(r.status, 0) << r.out;
    const double Q = Numero(r.out, "Q");
    const double yc = Numero(r.out, "Yc");
    EXPECT_GT(yc, 1.5);
    EXPECT_NEAR(std::pow(3.5 + 4 * (yc - 1.5), 3) / 4, Q * Q / 9.81, 1e-3 * Q * Q / 9.81);
    EXPECT_TRUE(Contem(r.out, "A profundidade crítica fica acima da extremidade mais baixa")) << r.out;

    // Nothing writes into the FIFO: a reader that opened it would wait forever.
    const std::string fifo = pasta / "fila";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string args = "irregular --pontos " + fifo + " H=1";
    EXPECT_EQ(RunCalc(args).status, 2);
    EXPECT_TRUE(Contem(ErroDe(args), "fila: não é um arquivo comum")) << ErroDe(args);
}

TEST(IrregularCli, FailedCalculationExitsWithOneAndItsMessages) {
    // Water above the banks is no failure: it stands against vertical walls at the ends, and the JSON says so.
    const CalcRun acima = Irregular("trapezio.txt", "H=2.5 I=0.001 --curva");
    EXPECT_EQ(acima.status, 0) << acima.out;
    EXPECT_NEAR(Numero(acima.out, "A"), 16, 1e-9);
    EXPECT_TRUE(Contem(acima.out, "as extremidades foram prolongadas por paredes verticais")) << acima.out;
    const CalcRun alcance = Irregular("trapezio.txt", "Incognita=1 Q=30 I=0.001");
    EXPECT_EQ(alcance.status, 0) << alcance.out;
    EXPECT_GT(Numero(alcance.out, "H"), 2);

    const CalcRun rugosidade = Irregular("fundo_sem_rugosidade.txt", "Metodologia=1 H=1 I=0.001");
    EXPECT_EQ(rugosidade.status, 1) << rugosidade.out;
    EXPECT_TRUE(
        Contem(rugosidade.out, "[\"Coeficiente de rugosidade não definido no intervalo 2, de (2 ; -2) a (6 ; -2).\"]"))
        << rugosidade.out;
    // The inputs keep their echo; every result is null.
    EXPECT_TRUE(Contem(rugosidade.out, "\"Q\": null, \"H\": 1, \"I\": 0.001, ")) << rugosidade.out;
    EXPECT_TRUE(Contem(rugosidade.out, "\"A\": null, \"P\": null, \"V\": null, \"S\": null, \"E\": null, "
                                       "\"Yc\": null, \"NF\": null"))
        << rugosidade.out;

    // A drawing whose first interval has no roughness: the depth sought is null, the discharge given is echoed
    // (the engine had zeroed it before seeking the depth).
    const CalcRun dxf =
        RunCalc("irregular --pontos '" SULVO_TEST_DATA "/intercambio/levantamento.dxf' Incognita=1 Q=10 I=0.001");
    EXPECT_EQ(dxf.status, 1) << dxf.out;
    EXPECT_TRUE(Contem(dxf.out, "{\"ok\": false, \"Q\": 10, \"H\": null, ")) << dxf.out;
    // Its unit overridden, its line named by layer (in any case) and order: both said among the messages.
    const CalcRun mm = RunCalc("irregular --pontos '" SULVO_TEST_DATA "/intercambio/levantamento.dxf' --unidades mm "
                               "--camada terreno --entidade 1 Incognita=1 Q=10 I=0.001");
    EXPECT_TRUE(Contem(mm.out, "Lido do DXF: LWPOLYLINE nº 1 da camada TERRENO (linha 2073 do DXF), em milímetros "
                               "(o desenho declara metros)."))
        << mm.out;
    EXPECT_EQ(RunCalc("irregular --pontos x.dxf --entidade 2 H=1 I=0.001").status, 2);

    const CalcRun vazio = Irregular("vazio.txt", "H=1 I=0.001");
    EXPECT_EQ(vazio.status, 1) << vazio.out;
    EXPECT_TRUE(Contem(vazio.out, "[\"A seção não possui pontos.\"]")) << vazio.out;

    // The section's total width, put into S before calculating, is no result.
    const CalcRun margem = Irregular("margem_molhada.txt", "H=1 I=0.001");
    EXPECT_EQ(margem.status, 1) << margem.out;
    EXPECT_TRUE(Contem(margem.out, "\"S\": null, ")) << margem.out;
    EXPECT_TRUE(Contem(margem.out, "e o último é (8 ; -0,5)")) << margem.out;

    // The window's check, in its words: a depth left out is refused before anything is calculated.
    const CalcRun semAltura = Irregular("trapezio.txt", "I=0.001");
    EXPECT_EQ(semAltura.status, 1) << semAltura.out;
    EXPECT_TRUE(Contem(semAltura.out, "\"mensagens\": [\"A altura deve ser maior do que zero!\"]")) << semAltura.out;
}

// Surveys as the window imports them: elevations converted to the section's frame (0 at the lower bank, cut
// where the other side rises above it), stations shifted to start at 0. The geometry at depth H tells whether
// the section came out right: each expected A and S is worked out by hand from the survey.
struct CasoLevantamento {
    const char* nome;
    const char* arquivo; // under tests/data/irregular; empty: `conteudo` written to a file
    std::string conteudo;
    const char* campos;
    double A, S, YMinimo;
    const char* mensagem; // the first message, empty for none
};

class IrregularCliLevantamentoTest : public ::testing::TestWithParam<CasoLevantamento> {};

TEST_P(IrregularCliLevantamentoTest, SurveyReadAsTheWindowReadsIt) {
    const CasoLevantamento& c = GetParam();
    PastaTemporaria pasta;
    std::string caminho = std::string(SULVO_TEST_DATA) + "/irregular/" + c.arquivo;
    if (!*c.arquivo) {
        caminho = pasta / "levantamento.txt";
        std::ofstream(caminho) << c.conteudo;
    }
    const CalcRun r = RunCalc("irregular --pontos '" + caminho + "' " + c.campos);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NEAR(Numero(r.out, "A"), c.A, 1e-6) << r.out;
    EXPECT_NEAR(Numero(r.out, "S"), c.S, 1e-6) << r.out;
    EXPECT_NEAR(Numero(r.out, "YMinimo"), c.YMinimo, 1e-6) << r.out;
    const std::string mensagens = *c.mensagem ? std::string("\"mensagens\": [\"") + c.mensagem : "\"mensagens\": []";
    EXPECT_TRUE(Contem(r.out, mensagens)) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Levantamentos, IrregularCliLevantamentoTest,
    ::testing::Values(
        // Bed 2 m below the left end between stations 102 and 104, the right side rising 1 in 2 to its end 1 m
        // above the left one, every point kept: at 1 m depth A = 0,5 + 2 + 1 and S = 6 - 1.
        CasoLevantamento{"SemicolonsHeaderAndN", "levantamento_cotas.csv", "", "H=1 I=0.001", 3.5, 5, -2,
                         "As cotas foram convertidas para a seção, com 0 na extremidade mais baixa (cota 52,4): 5 "
                         "pontos lidos, 5 importados."},
        CasoLevantamento{"TabsEqualBanks", "levantamento_tab.txt", "", "Incognita=3 Q=1 H=1 I=0.001", 2.5, 4, -2,
                         "As cotas foram convertidas"},
        // The V of 500 points: side slopes 15 and 64,75/6 horizontal to 1, so at 2 m A = 2 (15 + 10,7917) and
        // S = 2 (15 + 10,7917).
        CasoLevantamento{"FiveHundredElevations", "", sulvo::testing::Levantamento500(';', ','),
                         "Incognita=3 Q=1 H=2 I=0.001", 2 * (15 + 64.75 / 6), 2 * (15 + 64.75 / 6), -4,
                         "As cotas foram convertidas"},
        // Elevations below the datum say nothing by themselves: --cotas says they are elevations.
        CasoLevantamento{"ElevationsBelowDatum", "", "0 -5\n2 -7\n4 -7\n6 -5\n", "--cotas Incognita=3 Q=1 H=1 I=0.001",
                         3, 4, -2,
                         "As cotas foram convertidas para a seção, com 0 na extremidade mais baixa (cota -5): "
                         "4 pontos lidos, 4 importados."}),
    [](const ::testing::TestParamInfo<CasoLevantamento>& info) { return std::string(info.param.nome); });

// A river survey in elevations, as pasted from a spreadsheet: channel of n 0,035 between the bank stations 20 and
// 40, berms of n 0,060 outside them. The results give the water-surface elevations, and the subdivision splits
// the flow between the overbanks and the channel; the three parts carry the section's discharge.
// A survey without n takes the n= of the command line on every interval, and says so; the worked trapezoid then
// carries its 270.80·√I. Without n= it still stops on the first interval without a coefficient.
TEST(IrregularCli, ASurveyWithoutNTakesTheGivenNOnEveryInterval) {
    PastaTemporaria pasta;
    const std::string caminho = pasta / "sem_n.txt";
    std::ofstream(caminho) << "0 0\n2 -2\n6 -2\n8 0\n";
    const CalcRun r = RunCalc("irregular --pontos '" + caminho + "' n=0.015 H=1 I=0.001");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NEAR(Numero(r.out, "Q"), 270.80 * std::sqrt(0.001), 0.001) << r.out;
    EXPECT_TRUE(Contem(r.out, "O levantamento não traz n: o n informado, n = 0,015, foi usado em todos os intervalos."))
        << r.out;
    const CalcRun semN = RunCalc("irregular --pontos '" + caminho + "' H=1 I=0.001");
    EXPECT_EQ(semN.status, 1) << semN.out;
    EXPECT_TRUE(Contem(semN.out, "Coeficiente de rugosidade não definido no intervalo 1")) << semN.out;
}

TEST(IrregularCli, RiverSurveyGivesElevationsAndTheFlowSplit) {
    PastaTemporaria pasta;
    const std::string caminho = pasta / "rio.txt";
    std::ofstream(caminho) << "estaca;cota;n\n0;512,30;0\n10;510,80;0,060\n20;510,50;0,060\n22;508,20;0,035\n"
                              "38;508,00;0,035\n40;510,40;0,035\n50;510,90;0,060\n60;512,60;0,060\n";
    const CalcRun r =
        RunCalc("irregular --pontos '" + caminho + "' Metodologia=2 H=3.5 I=0.0005 MargemE=20 MargemD=40");
    ASSERT_EQ(r.status, 0) << r.out;
    // The lower bank is the left one at 512,30, cut there on the right; the bed at 508,00 is 4,30 below it.
    EXPECT_NEAR(Numero(r.out, "YMinimo"), -4.3, 1e-9) << r.out;
    EXPECT_NEAR(Numero(r.out, "cota_superficie"), 508.0 + 3.5, 1e-9) << r.out;
    EXPECT_NEAR(Numero(r.out, "cota_critica"), 508.0 + Numero(r.out, "Yc"), 1e-9) << r.out;
    const auto partes = r.out.find("\"subsecoes\": [");
    ASSERT_NE(partes, std::string::npos) << r.out;
    const std::string lista = r.out.substr(partes, r.out.find(']', partes) - partes);
    double soma = 0;
    for (const char* parte : {"Margem esquerda", "Canal", "Margem direita"}) {
        const auto pos = lista.find(std::string("\"parte\": \"") + parte + "\"");
        ASSERT_NE(pos, std::string::npos) << parte << ": " << lista;
        const std::string item = lista.substr(pos);
        const double Q = Numero(item, "Q"), A = Numero(item, "A"), V = Numero(item, "V"), n = Numero(item, "n");
        EXPECT_GT(Q, 0) << parte;
        EXPECT_NEAR(V, Q / A, 1e-9 * V) << parte;
        // Each overbank is all of n 0,060, the channel all of 0,035.
        EXPECT_NEAR(n, std::string(parte) == "Canal" ? 0.035 : 0.060, 1e-9) << parte;
        soma += Q;
    }
    EXPECT_NEAR(soma, Numero(r.out, "Q"), 1e-9 * soma) << r.out;
    EXPECT_GT(Numero(r.out, "Alfa"), 1.05) << r.out; // the slow berms beside a fast channel

    // Without bank stations the section is one element, and a note says so; a survey of depths has no elevation.
    std::ofstream(caminho) << "0;0;0\n10;-1,5;0,06\n22;-4;0,035\n38;-4;0,035\n50;-1,5;0,035\n60;0;0,06\n";
    const CalcRun semMargens = RunCalc("irregular --pontos '" + caminho + "' Metodologia=2 H=3 I=0.0005");
    ASSERT_EQ(semMargens.status, 0) << semMargens.out;
    EXPECT_TRUE(Contem(semMargens.out, "\"cota_superficie\": null")) << semMargens.out;
    EXPECT_TRUE(Contem(semMargens.out, "trata a seção como um único elemento")) << semMargens.out;
    EXPECT_EQ(Ocorrencias(semMargens.out, "\"parte\""), 1u) << semMargens.out;
}

// A river model's cross-section named by its river, reach and station is said so in the JSON, and written back as a
// geometry that reads to the same section: the same bottom and water surface at the same depth.
TEST(IrregularCli, ARiverModelSectionIsNamedAndWrittenBack) {
    PastaTemporaria pasta;
    const std::string g01 = pasta / "volta.g01";
    const CalcRun r = RunCalc("irregular --pontos '" SULVO_TEST_DATA
                              "/intercambio/Confluencia.g01' --secao 'Canal1, Tramo2, RS 0' H=1 I=0.001 --hecras '" +
                              g01 + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(
        Contem(r.out, "\"rio\": \"Canal1\", \"trecho\": \"Tramo2\", \"estacao_rio\": \"0\", \"restricoes\": []"))
        << r.out;
    const CalcRun volta = RunCalc("irregular --pontos '" + g01 + "' --unidades si H=1 I=0.001");
    ASSERT_EQ(volta.status, 0) << volta.out;
    EXPECT_TRUE(Contem(volta.out, "\"rio\": \"Canal1\", \"trecho\": \"Tramo2\", \"estacao_rio\": \"0\"")) << volta.out;
    for (const char* chave : {"YMinimo", "cota_superficie", "Q", "A", "P"})
        EXPECT_NEAR(Numero(volta.out, chave), Numero(r.out, chave), 1e-9) << chave;
}

struct CasoUso {
    const char* nome;
    const char* args;
    const char* erro; // part of the message on standard error
};

class IrregularCliUsoTest : public ::testing::TestWithParam<CasoUso> {};

TEST_P(IrregularCliUsoTest, UsageErrorExitsWithTwoAndNoResult) {
    const std::string args = std::string("irregular ") + GetParam().args;
    const CalcRun r = RunCalc(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_TRUE(Contem(ErroDe(args), GetParam().erro)) << ErroDe(args);
}

INSTANTIATE_TEST_SUITE_P(
    Erros, IrregularCliUsoTest,
    ::testing::Values(
        CasoUso{"LinhaCurta", "--pontos " SULVO_TEST_DATA "/irregular/linha_invalida.txt H=1",
                "linha 4: esperados 3 valores (estaca, cota e n), lido \"6;-2\""},
        CasoUso{"NumeroInvalido", "--pontos " SULVO_TEST_DATA "/irregular/numero_invalido.txt H=1", "linha 2:"},
        CasoUso{"CamposDemais", "--pontos " SULVO_TEST_DATA "/irregular/campos_demais.txt H=1", "linha 2:"},
        CasoUso{"ArquivoInexistente", "--pontos " SULVO_TEST_DATA "/irregular/nao_existe.txt H=1",
                "não foi possível abrir o arquivo de pontos"},
        CasoUso{"Pasta", "--pontos " SULVO_TEST_DATA "/irregular H=1", "/irregular: é uma pasta"},
        CasoUso{"Dispositivo", "--pontos /dev/zero H=1", "/dev/zero: não é um arquivo comum"},
        CasoUso{"SemPontos", "H=1 I=0.001", "--pontos"},
        CasoUso{"CampoDeOutraSecao", "--pontos " SULVO_TEST_DATA "/irregular/trapezio.txt H=1 b=3", "b"},
        CasoUso{"IncognitaForaDaLista", "--pontos " SULVO_TEST_DATA "/irregular/trapezio.txt Incognita=4", "Incognita"},
        CasoUso{"MetodologiaForaDaLista", "--pontos " SULVO_TEST_DATA "/irregular/trapezio.txt Metodologia=3",
                "Metodologia"},
        // One station in two reaches: listed, not picked.
        CasoUso{"EstacaoEmDoisTrechos",
                "--pontos " SULVO_TEST_DATA "/intercambio/Confluencia.g01 --secao 0 H=1 I=0.001",
                "a estação 0 existe em 2 trechos; escolha um pela linha da lista (rio, trecho, RS estação):\n"
                "  Canal2, Afluente1, RS 0\n  Canal1, Tramo2, RS 0"}),
    [](const ::testing::TestParamInfo<CasoUso>& info) { return std::string(info.param.nome); });

// The hostile files given to sulvo-calc: each refused with status 2 and a short message that says why (or read and
// calculated), within one second of CPU and 100 MB more address space than the test program's, in a child under
// those limits, so that a crash, a hang or a runaway allocation shows as such.
TEST(IrregularCli, HostileFilesEndInStatusTwoWithinOneSecondAnd100MB) {
    PastaTemporaria pasta;
    for (const sulvo::testing::TArquivoHostil& h : sulvo::testing::ArquivosHostis()) {
        const std::string caminho = pasta / h.nome;
        std::ofstream(caminho, std::ios::binary) << h.conteudo;
        const sulvo::testing::TResultadoFilho r = sulvo::testing::NoFilhoLimitado(
            [&]() -> std::string {
                // Standard error comes back as the child's answer; the exit status is appended to it.
                int canal[2];
                if (pipe(canal) != 0)
                    return "pipe";
                const pid_t calc = fork();
                if (calc == 0) {
                    dup2(canal[1], 2);
                    close(canal[0]);
                    if (FILE* nulo = std::fopen("/dev/null", "w"))
                        dup2(fileno(nulo), 1);
                    execl(SULVO_CALC_PATH, SULVO_CALC_PATH, "irregular", "--pontos", caminho.c_str(), "--unidades",
                          "si", "H=1", "I=0.001", static_cast<char*>(nullptr));
                    _exit(127);
                }
                close(canal[1]);
                std::string erro;
                char b[512];
                for (ssize_t n; (n = read(canal[0], b, sizeof b)) > 0;)
                    erro.append(b, static_cast<std::size_t>(n));
                close(canal[0]);
                int status = 0;
                waitpid(calc, &status, 0);
                if (!WIFEXITED(status))
                    return "sinal " + std::to_string(WTERMSIG(status)) + ": " + erro;
                return "status " + std::to_string(WEXITSTATUS(status)) + ": " + erro;
            },
            100, 1);
        ASSERT_TRUE(r.ok) << h.nome << ": " << r.texto;
        EXPECT_LT(r.texto.size(), 300u + caminho.size()) << h.nome << ": " << r.texto;
        if (h.recusa.empty()) {
            // All 200 001 points read; a drawing gives no n, so the calculation says so and fails with 1.
            EXPECT_EQ(r.texto, "status 1: ") << h.nome;
        } else {
            EXPECT_EQ(r.texto.rfind("status 2: sulvo-calc: ", 0), 0u) << h.nome << ": " << r.texto;
            EXPECT_NE(r.texto.find(h.recusa), std::string::npos) << h.nome << ": " << r.texto;
        }
    }
}

} // namespace
