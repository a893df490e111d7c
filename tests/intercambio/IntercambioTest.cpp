// Surveys from other programs' files, each against the same survey typed as text, and the malformed files each
// importer must refuse whole.
//
// MissFldwy.g01 and MissFldwy.prj are the first two cross-sections of the HEC-RAS 3.11 model "Mississippi
// Floodway" (geometry "Mississippi 100-yr Geometry", river Mississippi, reach Kaskaskia Island, RS 118.64 and
// 118.21) as published in the public GitHub repository Dewberry/ripple1d, tests/ras-data/MissFldwy/; the rest of
// the geometry is left out. hecrasassign8.g01 and .prj hold three cross-sections (RS 4, 3 and 1, river Ganga,
// reach 600, SI units) of the HEC-RAS 6.6 project "hecras assign8", transcribed from the input echo of its
// published report hecrasassign8.rep.txt in the public GitHub repository
// harshjha08007/Hydraulic-Channel-Flow-Analysis-HEC-RAS-Standard-Step-Method (the repository keeps the geometry
// itself only as HDF); the same report gives the water surfaces the comparison below expects. The levantamento.* files
// hold one survey written by other programs: the .xlsx by openpyxl, the .dxf by ezdxf (an LWPOLYLINE drawn right to
// left), the .ods as its zip package by hand.
#include "engine/IrregularSecao.h"
#include "engine/Levantamento.h"
#include "engine/Subsecoes.h"
#include "engine/uIrregular.h"
#include "engine/uTrapezoidal.h"
#include "intercambio/DesenhoSecao.h"
#include "intercambio/Dxf.h"
#include "intercambio/HecRas.h"
#include "intercambio/Importacao.h"
#include "intercambio/Planilha.h"
#include "intercambio/TabelasCalculo.h"
#include "tests/support/ArquivosHostis.h"
#include "tests/support/FilhoLimitado.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <sstream>

using namespace sulvo;

namespace {

const std::string kDados = std::string(SULVO_TEST_DATA) + "/intercambio/";

std::string Ler(const std::string& nome) {
    std::ifstream f(kDados + nome, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The importer's text through the survey rules, as "Importar pontos…" reads it.
TLevantamento Levantamento(const TImportacao& i) {
    TLeituraLevantamento l = LerLevantamento(i.Texto, i.ComCotas ? TTipoCota::Cotas : TTipoCota::Automatico, '.');
    EXPECT_FALSE(l.Erro) << (l.Erro ? l.Erro->Mensagem : "");
    return l.Levantamento;
}

// Records the questions and answers the first option.
struct Perguntas {
    std::vector<TPerguntaImportacao> feitas;
    std::vector<std::vector<std::string>> opcoes;
    TEscolherImportacao Escolher() {
        return [this](TPerguntaImportacao p, const std::string&, const std::vector<std::string>& o) {
            feitas.push_back(p);
            opcoes.push_back(o);
            return std::optional<std::size_t>(0);
        };
    }
};

std::string Erro(const std::function<void()>& f) {
    try {
        f();
    } catch (const TErroImportacao& e) {
        return e.what();
    }
    return "(aceito)";
}

TEST(HecRas, CrossSectionWithItsNValuesBanksAndUnits) {
    const std::vector<TSecaoHecRas> secoes = LerGeometriaHecRas(Ler("MissFldwy.g01"));
    ASSERT_EQ(secoes.size(), 2u);
    EXPECT_EQ(NomeSecaoHecRas(secoes[0]), "Mississippi, Kaskaskia Island, RS 118.64");
    EXPECT_EQ(secoes[1].Estacao, "118.21");
    const TSecaoHecRas& s = secoes[0];
    ASSERT_EQ(s.Pontos.size(), 89u);
    // Fixed columns: "15178.42     39515178.43  390.15" is 15178.42, 395, 15178.43, 390.15.
    EXPECT_EQ(s.Pontos[0], std::make_pair(15178.42, 395.0));
    EXPECT_EQ(s.Pontos[1], std::make_pair(15178.43, 390.15));
    EXPECT_EQ(s.Pontos[4], std::make_pair(15423.5, 374.33));
    EXPECT_EQ(s.Pontos.back(), std::make_pair(37085.34, 411.54));
    ASSERT_TRUE(s.Margens);
    EXPECT_EQ(*s.Margens, std::make_pair(27653.93, 36293.92));

    // The project beside the geometry says feet; every length becomes metres.
    const std::string prj = ProjetoHecRasAoLado(kDados + "MissFldwy.g01");
    ASSERT_FALSE(prj.empty());
    std::ifstream f(prj);
    EXPECT_EQ(UnidadesUSDoProjeto(std::string((std::istreambuf_iterator<char>(f)), {})), std::optional<bool>(true));
    EXPECT_EQ(UnidadesUSDoProjeto("Proj Title=x\nSI Units\n"), std::optional<bool>(false));
    // Another project's .prj speaks of its own geometry: taken only when that one is not there (a renamed copy).
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("sulvo-hecras-" + std::to_string(getpid()));
    std::filesystem::create_directories(pasta);
    std::ofstream(pasta / "velho.prj") << "Proj Title=velho\nSI Units\nGeom File=g01\n";
    std::ofstream(pasta / "copia.g01") << "Geom Title=t\n";
    EXPECT_EQ(ProjetoHecRasAoLado((pasta / "copia.g01").string()), (pasta / "velho.prj").string());
    std::ofstream(pasta / "velho.g01") << "Geom Title=t\n";
    EXPECT_EQ(ProjetoHecRasAoLado((pasta / "copia.g01").string()), "");
    EXPECT_EQ(ProjetoHecRasAoLado(kDados + "copia.g01"), ""); // two projects there, each with its geometry
    std::filesystem::remove_all(pasta);

    // The n changes fall on surveyed points: 0.08 on the left overbank, 0.036 in the channel from the left bank
    // station on, 0.08 again from the right bank station.
    const std::vector<TPontoImportado> p = PontosHecRas(s, true);
    ASSERT_EQ(p.size(), 89u);
    EXPECT_DOUBLE_EQ(p[1].Estaca, 15178.43 * 0.3048);
    EXPECT_DOUBLE_EQ(p[1].Cota, 390.15 * 0.3048);
    for (std::size_t k = 1; k < p.size(); ++k) {
        const double inicio = s.Pontos[k - 1].first;
        EXPECT_EQ(p[k].Rug, inicio < 27653.93 || inicio >= 36293.92 ? 0.08 : 0.036) << k;
    }

    // Through the survey rules: elevations to the section's frame, banks to its X, with the project file's units.
    Perguntas perguntas;
    TOpcoesImportacao opcoes;
    opcoes.Secao = "118.64";
    const auto i = ImportarLevantamento(kDados + "MissFldwy.g01", Ler("MissFldwy.g01"), opcoes, perguntas.Escolher());
    ASSERT_TRUE(i);
    EXPECT_TRUE(perguntas.feitas.empty());
    ASSERT_TRUE(i->MargemE && i->MargemD);
    EXPECT_DOUBLE_EQ(*i->MargemE, 27653.93 * 0.3048);
    const TLevantamento lev = Levantamento(*i);
    EXPECT_TRUE(lev.Convertido);
    EXPECT_DOUBLE_EQ(lev.EstacaInicial, 15178.42 * 0.3048);
    EXPECT_NEAR(lev.CotaReferencia, 395 * 0.3048, 1e-9); // the left end is the lower bank

    // Without a project file the units are asked; an n change inside an interval gets a point on the ground.
    const std::string g = "Geom Title=t\nRiver Reach=R,T\nType RM Length L Ch R = 1 ,5 ,0,0,0\n#Sta/Elev= 3 \n"
                          "       0      10      10       0      30      10\n#Mann= 2 , 0 , 0 \n"
                          "       0     .05       0      20     .03       0\n";
    const auto sem = ImportarLevantamento("/nada/x.g02", g, {}, perguntas.Escolher());
    ASSERT_TRUE(sem);
    ASSERT_EQ(perguntas.feitas, std::vector{TPerguntaImportacao::Unidades});
    EXPECT_EQ(sem->Texto, "0;10\n10;0;0.05\n20;5;0.05\n30;10;0.03\n");
}

// HEC-RAS's steady run reports, at each cross-section, the discharge and the energy slope of its conveyance there:
// Q = K·√S. The uniform-flow depth Sulvo's subdivision finds for that Q on that slope must then give the water
// surface HEC-RAS reports (profile PF 1 of the report named above, Q = 10 m³/s; W.S. Elev printed to the
// centimetre, the slope to three significant digits, worth under 1 mm of depth). Measured: 2.196, 1.875 and
// 0.858 m against 2.20, 1.88 and 0.86. The geometry comes through the
// importer with its project file's SI units, its n values and its banks; RS 3 and RS 1 have vertical walls.
TEST(HecRas, SubdivisionDepthGivesTheWaterSurfaceOfAPublishedRun) {
    struct Caso {
        const char* estacao;
        double declividade; // E.G. Slope (m/m)
        double nivel;       // W.S. Elev (m)
        double area;        // Flow Area (m2)
        double perimetro;   // Wetted Per. (m)
    };
    const std::string g01 = Ler("hecrasassign8.g01");
    for (const Caso& c : {Caso{"4", 0.000257, 2.20, 8.65, 9.53}, Caso{"3", 0.001397, 1.88, 4.38, 6.19},
                          Caso{"1", 0.002837, 0.86, 3.43, 5.72}}) {
        TOpcoesImportacao opcoes;
        opcoes.Secao = c.estacao;
        const auto i = ImportarLevantamento(kDados + "hecrasassign8.g01", g01, opcoes, {});
        ASSERT_TRUE(i && i->MargemE && i->MargemD) << c.estacao;
        const TLevantamento lev = Levantamento(*i);
        TSulvoIrregular s;
        s.Pontos = lev.Pontos;
        s.MargemE = *i->MargemE - lev.EstacaInicial;
        s.MargemD = *i->MargemD - lev.EstacaInicial;
        s.CotaReferencia = lev.CotaReferencia;
        s.Metodologia = static_cast<std::uint8_t>(MetodologiaIrregular::Subdivisao);
        s.Incognita = static_cast<std::uint8_t>(IncognitaComum::Profundidade);
        s.Q = 10;
        s.I = c.declividade;
        ASSERT_TRUE(s.Calcular()) << c.estacao;
        ASSERT_TRUE(CotaSuperficie(s)) << c.estacao;
        EXPECT_NEAR(*CotaSuperficie(s), c.nivel, 0.01) << "RS " << c.estacao;
        // The flow area and wetted perimeter at that level, as HEC-RAS prints them (to 0.01).
        EXPECT_NEAR(s.A, c.area, 0.0051) << "RS " << c.estacao;
        EXPECT_NEAR(s.P, c.perimetro, 0.0051) << "RS " << c.estacao;
    }
}

// Real river sections keep their whole ground line: levees, islands and high overbanks between the ends stay, and one
// water level stands across them. Baxter.g02 and MissFldwy_secoes.g01 are cross sections of the HEC-RAS geometries
// tests/ras-data/Baxter/Baxter.g02 ("Baxter River GIS Example", English units) and
// tests/ras-data/MissFldwy/MissFldwy.g01 ("Mississippi 100-yr Geometry", English units) of the public GitHub
// repository Dewberry/ripple1d, commit f04229ff64a0d2b728ab502fb04d14b251317db1, trimmed to 13 cross sections each
// (their GIS cut lines left out): ten sections of few points whose ground rises above the lower end between the ends,
// the largest such section, one whose ground never does, and the first with levees, ineffective areas or
// obstructions. Every section comes through with every point. For each one without those, the area and top width
// at levels below both ends equal an independent clipping of the file's own ground line (in feet, then converted)
// within 1e-9 relative.
namespace {

// Area (ft²), top width and wetted ground length (ft) of water at level z over the polyline between stations a and b:
// each segment's part below z, exactly.
struct TRecorte {
    double area = 0, largura = 0, perimetro = 0;
};
TRecorte RecorteEm(const std::vector<std::pair<double, double>>& g, double z, double a, double b) {
    TRecorte r;
    for (std::size_t k = 1; k < g.size(); ++k) {
        auto [x1, y1] = g[k - 1];
        auto [x2, y2] = g[k];
        if (x2 == x1 || x2 <= a || x1 >= b)
            continue;
        auto y = [&](double x) { return y1 + (y2 - y1) * (x - x1) / (x2 - x1); };
        if (x1 < a)
            y1 = y(a), x1 = a; // y first: it reads the segment's own ends
        if (x2 > b)
            y2 = y(b), x2 = b;
        const double d1 = z - y1, d2 = z - y2;
        if (d1 <= 0 && d2 <= 0)
            continue;
        double xa = x1, xb = x2, da = d1, db = d2;
        if (d1 <= 0)
            xa = x1 + (x2 - x1) * d1 / (d1 - d2), da = 0;
        if (d2 <= 0)
            xb = x1 + (x2 - x1) * d1 / (d1 - d2), db = 0;
        r.area += (da + db) / 2 * (xb - xa);
        r.largura += xb - xa;
        r.perimetro += std::hypot(xb - xa, db - da);
    }
    return r;
}
std::pair<double, double> Recorte(const std::vector<std::pair<double, double>>& g, double z) {
    const TRecorte r = RecorteEm(g, z, -1e300, 1e300);
    return {r.area, r.largura};
}

// Levees, ineffective flow areas and blocked obstructions change what HEC-RAS counts as flow; such a section is
// imported whole but not compared.
bool ComDiquesOuAreasInefetivas(const std::string& texto, std::size_t linha) {
    std::istringstream in(texto);
    std::string l;
    for (std::size_t n = 1; std::getline(in, l); ++n) {
        if (n <= linha)
            continue;
        if (l.rfind("Type RM Length", 0) == 0 || l.rfind("River Reach=", 0) == 0)
            break;
        if (l.rfind("Levee=", 0) == 0)
            return true;
        for (const char* chave : {"#XS Ineff=", "#Block Obstruct="})
            if (l.rfind(chave, 0) == 0 && std::atoi(l.c_str() + std::string(chave).size()) > 0)
                return true;
    }
    return false;
}

} // namespace

TEST(HecRas, RiverSectionsKeepTheWholeGroundLineAndOneWaterLevel) {
    constexpr double kPe = 0.3048;
    std::size_t comparadas = 0, comTerrenoAcima = 0;
    for (const char* nome : {"Baxter.g02", "MissFldwy_secoes.g01"}) {
        const std::string texto = Ler(nome);
        const std::vector<TSecaoHecRas> secoes = LerGeometriaHecRas(texto);
        ASSERT_EQ(secoes.size(), 13u) << nome;
        for (const TSecaoHecRas& sec : secoes) {
            SCOPED_TRACE(std::string(nome) + " RS " + sec.Estacao);
            TOpcoesImportacao opcoes;
            opcoes.Secao = sec.Estacao;
            opcoes.UnidadesUS = true;
            const auto i = ImportarLevantamento(kDados + "x.g01", texto, opcoes, {});
            ASSERT_TRUE(i);
            const TLevantamento lev = Levantamento(*i);
            // Not refused, not cut: every point read is a point of the section.
            ASSERT_EQ(lev.Pontos.size(), PontosHecRas(sec, true).size());
            EXPECT_EQ(lev.Lidos, lev.Pontos.size());
            const double fundo = std::min_element(sec.Pontos.begin(), sec.Pontos.end(), [](auto& a, auto& b) {
                                     return a.second < b.second;
                                 })->second;
            const double extremo = std::min(sec.Pontos.front().second, sec.Pontos.back().second);
            EXPECT_NEAR(lev.CotaReferencia, extremo * kPe, 1e-9);
            if (std::any_of(sec.Pontos.begin() + 1, sec.Pontos.end() - 1, [&](auto& p) { return p.second > extremo; }))
                ++comTerrenoAcima;
            if (ComDiquesOuAreasInefetivas(texto, sec.Linha))
                continue;
            TSulvoIrregular s;
            s.Pontos = lev.Pontos;
            ASSERT_EQ(s.VerificarSecao(), "");
            s.YMinimo = 0;
            for (const TPontoSecao& p : s.Pontos)
                s.YMinimo = std::min(s.YMinimo, p.Y);
            EXPECT_NEAR(s.YMinimo, (fundo - extremo) * kPe, 1e-9);
            for (double fracao : {0.02, 0.25, 0.5, 0.75, 0.999}) {
                const double z = fundo + fracao * (extremo - fundo);
                const auto [area, largura] = Recorte(sec.Pontos, z);
                const TAvaliacao g = s.AvaliarGeometria((z - fundo) * kPe);
                EXPECT_NEAR(g.A, area * kPe * kPe, 1e-9 * area * kPe * kPe) << fracao;
                EXPECT_NEAR(g.S, largura * kPe, 1e-9 * largura * kPe) << fracao;
            }
            ++comparadas;
        }
    }
    EXPECT_EQ(comparadas, 24u);
    EXPECT_GE(comTerrenoAcima, 22u);
}

// Levees, ineffective flow areas and blocked obstructions at a water level, against an independent clipping of the
// file's ground line. Diques.g03 holds two cross sections (RS 1347 with two levees, RS 33 with two levees and a
// blocked obstruction) of Section03/Levees/RAS/HRAS.g03 and Diques.prj the head of HRAS.prj beside it, from the
// public GitHub repository juanrodace/J.HRAS, commit bf34a00f801c312d72ad51822d66e5ec7e639e96 (SI units; the reach
// line and GIS data left out). The ineffective area is the one of Baxter.g02 above (Dewberry/ripple1d).
TEST(HecRas, LeveesIneffectiveAreasAndObstructionsHoldUntilTheLevelTopsThem) {
    struct Caso {
        const char* arquivo;
        const char* secao;
        bool us;
        double nivel;    // water-surface elevation, file units
        double a, b;     // the stations the water flows between, file units
        double bloqueio; // an obstruction's top, blocking from a to b below it (NaN: none)
        double retidaDe; // an ineffective area from 0 to this station, holding water that does not flow (0: none)
        std::size_t restricoes;
    };
    const double nada = std::numeric_limits<double>::quiet_NaN();
    const Caso casos[] = {
        // Below both crests (69.29 and 69.37) the water stands between the levee stations only: without them the right
        // overbank's pockets down to 68.42 would hold water too.
        {"Diques.g03", "1347", false, 68.70, 265.57, 342.86, nada, 0, 2},
        {"Diques.g03", "RS 1347", false, 69.29, 265.57, 342.86, nada, 0, 2},
        // Above both crests and the lower end (68.79): the whole ground line, against the end walls.
        {"Diques.g03", "River1, Reach1, RS 1347", false, 69.40, 0, 565.3, nada, 0, 2},
        // The obstruction "#Block Obstruct= 2 , 0" of RS 33 blocks from station 10 to the right end up to 65; the
        // levees at 192.87 and 238.57 (crests 67.88 and 68.49) hold at 66.64.
        {"Diques.g03", "River1, Reach1, 33", false, 66.64, 192.87, 238.57, 65, 0, 3},
        // Baxter RS 79082. (lower end 90.42 ft): water between 0 and 23.62 ft carries nothing until the level
        // tops 90.419.
        {"Baxter.g02", "79082", true, 90.30, 0, 2124.57, nada, 23.62, 1},
        {"Baxter.g02", "RS 79082.", true, 90.50, 0, 2124.57, nada, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + " " + c.secao + " a " + std::to_string(c.nivel));
        const std::string texto = Ler(c.arquivo);
        TOpcoesImportacao opcoes;
        opcoes.Secao = c.secao;
        opcoes.UnidadesUS = c.us;
        const auto i = ImportarLevantamento(kDados + c.arquivo, texto, opcoes, {});
        ASSERT_TRUE(i);
        ASSERT_EQ(i->Restricoes.size(), c.restricoes);
        // What the calculation does not use is named.
        ASSERT_EQ(i->Avisos.size(), 1u);
        EXPECT_NE(i->Avisos[0].find("XS Rating Curve"), std::string::npos) << i->Avisos[0];
        const TLevantamento lev = Levantamento(*i);
        TSulvoIrregular s;
        s.Pontos = lev.Pontos;
        s.Restricoes = RestricoesNaSecao(*i, lev.EstacaInicial, lev.CotaReferencia);
        s.YMinimo = MenorCota(s.Pontos);
        const double f = c.us ? 0.3048 : 1.0;
        const double z = c.nivel * f - lev.CotaReferencia;
        std::vector<std::pair<double, double>> g;
        for (const TSecaoHecRas& sec : LerGeometriaHecRas(texto))
            if (SecoesEscolhidas({sec}, c.secao).size() == 1)
                g = sec.Pontos;
        ASSERT_FALSE(g.empty());
        TRecorte esperado = RecorteEm(g, c.nivel, c.a, c.b);
        if (!std::isnan(c.bloqueio)) {
            // The obstruction takes the water below its top; its top is wetted ground where the ground is below it.
            const TRecorte bloqueado = RecorteEm(g, c.bloqueio, c.a, c.b);
            esperado.area -= bloqueado.area;
            esperado.perimetro += bloqueado.largura - bloqueado.perimetro;
        }
        TRecorte retida;
        if (c.retidaDe > 0) {
            retida = RecorteEm(g, c.nivel, 0, c.retidaDe);
            ASSERT_GT(retida.area, 0);
            esperado.area -= retida.area;
            esperado.largura -= retida.largura;
            esperado.perimetro -= retida.perimetro;
        }
        const TAvaliacao r = s.AvaliarGeometria(z - s.YMinimo);
        ASSERT_EQ(r.Falha, TFalhaAvaliacao::Nenhuma);
        EXPECT_NEAR(r.A, esperado.area * f * f, 1e-9 * esperado.area * f * f);
        EXPECT_NEAR(r.S, esperado.largura * f, 1e-9 * esperado.largura * f);
        if (c.nivel < std::min(g.front().second, g.back().second)) { // above an end the walls add their height
            EXPECT_NEAR(r.P, esperado.perimetro * f, 1e-9 * esperado.perimetro * f);
        }
        EXPECT_NEAR(AreaRetida(s.Pontos, s.Restricoes, z), retida.area * f * f, 1e-9 * (1 + retida.area));
    }
}

// One river station in several reaches: the station alone lists them, the listing's line picks each with its own
// bottom. Confluencia.g01 holds RS 60.00* and RS 0 of the reaches Canal2/Afluente1 and Canal1/Tramo2 of
// Section03/Confluence/RAS/HRAS.g01, Confluencia.prj the head of HRAS.prj beside it, from juanrodace/J.HRAS, commit
// bf34a00f801c312d72ad51822d66e5ec7e639e96.
TEST(HecRas, AStationSharedByReachesIsChosenByRiverAndReach) {
    const std::string texto = Ler("Confluencia.g01");
    auto importar = [&](const std::string& secao) {
        TOpcoesImportacao opcoes;
        opcoes.Secao = secao;
        return ImportarLevantamento(kDados + "Confluencia.g01", texto, opcoes, {});
    };
    for (const char* s : {"0", "RS 0", "60", "60.00*"}) {
        const std::string e = Erro([&] { importar(s); });
        EXPECT_NE(e.find("existe em 2 trechos"), std::string::npos) << e;
        EXPECT_NE(e.find("Canal2, Afluente1, RS "), std::string::npos) << e;
        EXPECT_NE(e.find("Canal1, Tramo2, RS "), std::string::npos) << e;
    }
    const struct {
        const char* secao;
        double extremo, fundo; // elevations of the lower end and the bottom, m
    } casos[] = {{"Canal2, Afluente1, RS 0", 5.5, 4.0},
                 {"Canal2, Afluente1, 0", 5.5, 4.0},
                 {"Canal1, Tramo2, RS 0", 2.5, 0.0},
                 {"Canal1, Tramo2, 60", 2.8, 0.3},
                 {"Canal2, Afluente1, RS 60.00*", 5.6, 4.1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.secao);
        const auto i = importar(c.secao);
        ASSERT_TRUE(i);
        const TLevantamento lev = Levantamento(*i);
        EXPECT_NEAR(lev.CotaReferencia, c.extremo, 1e-12);
        EXPECT_NEAR(MenorCota(lev.Pontos) + lev.CotaReferencia, c.fundo, 1e-12);
        const std::vector<TSecaoHecRas> secoes = LerGeometriaHecRas(texto);
        const std::vector<std::size_t> k = SecoesEscolhidas(secoes, c.secao);
        ASSERT_EQ(k.size(), 1u);
        EXPECT_EQ(i->Rio + ", " + i->Trecho + ", RS " + i->EstacaoRio, NomeSecaoHecRas(secoes[k.front()]));
    }
    EXPECT_NE(Erro([&] { importar("Canal3, Afluente1, RS 0"); }).find("não tem a seção"), std::string::npos);
}

// A section sent back to a river model reads back with the same stations, elevations, n and banks: SI exactly (the
// file's own decimals fit the columns), feet within the columns' last digit.
TEST(HecRas, ExportedCrossSectionReadsBackToTheSameNumbers) {
    for (const char* secao : {"1347", "33"})
        for (bool us : {false, true}) {
            SCOPED_TRACE(std::string(secao) + (us ? " pés" : " SI"));
            TOpcoesImportacao opcoes;
            opcoes.Secao = secao;
            const auto i = ImportarLevantamento(kDados + "Diques.g03", Ler("Diques.g03"), opcoes, {});
            ASSERT_TRUE(i);
            const TLevantamento lev = Levantamento(*i);
            TExportacaoHecRas o;
            o.Rio = i->Rio;
            o.Trecho = i->Trecho;
            o.Estacao = i->EstacaoRio;
            o.EstacaInicial = lev.EstacaInicial;
            o.CotaReferencia = lev.CotaReferencia;
            o.UnidadesUS = us;
            const std::string g01 =
                EscreverSecaoHecRas(lev.Pontos, *i->MargemE - lev.EstacaInicial, *i->MargemD - lev.EstacaInicial, o);
            TOpcoesImportacao volta;
            volta.UnidadesUS = us;
            const auto j = ImportarLevantamento("exportada.g01", g01, volta, {});
            ASSERT_TRUE(j);
            EXPECT_EQ(j->Origem,
                      "HEC-RAS: River1, Reach1, RS " + std::string(secao) + (us ? " (pés convertidos em metros)" : ""));
            const TLevantamento lev2 = Levantamento(*j);
            // Feet take 3 or 4 decimals in 8 columns; a Y is the difference of two such numbers.
            const double tol = us ? 0.3048 * 1e-3 : 1e-9;
            ASSERT_EQ(lev2.Pontos.size(), lev.Pontos.size());
            EXPECT_NEAR(lev2.CotaReferencia, lev.CotaReferencia, tol);
            for (std::size_t k = 0; k < lev.Pontos.size(); ++k) {
                EXPECT_NEAR(lev2.Pontos[k].X, lev.Pontos[k].X, tol) << k;
                EXPECT_NEAR(lev2.Pontos[k].Y, lev.Pontos[k].Y, tol) << k;
                if (k > 0) {
                    EXPECT_EQ(lev2.Pontos[k].Rug, lev.Pontos[k].Rug) << k;
                }
            }
            EXPECT_NEAR(*j->MargemE, *i->MargemE, tol);
            EXPECT_NEAR(*j->MargemD, *i->MargemD, tol);
        }
}

TEST(HecRas, MalformedGeometryIsRefusedNamingTheLine) {
    const std::string cabeca = "Geom Title=t\nType RM Length L Ch R = 1 ,5 ,0,0,0\n";
    EXPECT_EQ(Erro([&] { LerGeometriaHecRas(cabeca + "#Sta/Elev= 3 \n       0      10      10       0\n"); }),
              "linha 4: o arquivo termina antes dos 6 valores de #Sta/Elev=");
    EXPECT_EQ(Erro([&] { LerGeometriaHecRas(cabeca + "#Sta/Elev= 2 \n       0      1O      10       0\n"); }),
              "linha 4, coluna 9: valor inválido em #Sta/Elev= \"1O\"");
    EXPECT_EQ(Erro([&] { LerGeometriaHecRas(cabeca + "#Sta/Elev= x \n"); }),
              "linha 3: contagem inválida em #Sta/Elev= \"x\"");
    // Found by the fuzzer: a count beyond any integer was converted before it was checked.
    EXPECT_EQ(Erro([&] { LerGeometriaHecRas(cabeca + "#Sta/Elev= 1e39 \n"); }),
              "linha 3: contagem inválida em #Sta/Elev= \"1e39\"");
    EXPECT_EQ(Erro([&] { LerGeometriaHecRas(cabeca + "Bank Sta=50,10\n"); }),
              "linha 3: \"Bank Sta=\" espera as duas margens, esquerda e direita: \"50,10\"");
    EXPECT_EQ(Erro([&] { LerGeometriaHecRas(cabeca + "#Mann= 1 , 0 , 0 \n       0       2       0\n"); }),
              "linha 3: n de Manning fora de 0 a 1 em #Mann= (2)");
}

TEST(Planilha, XlsxOdsAndDxfSurveysReadAsTheirCsv) {
    const TLevantamento csv = LerLevantamento(Ler("levantamento.csv"), TTipoCota::Automatico, '.').Levantamento;
    ASSERT_EQ(csv.Pontos.size(), 7u); // every point, the right end above the left one
    for (const char* nome : {"levantamento.xlsx", "levantamento.ods", "levantamento.dxf"}) {
        Perguntas perguntas;
        const auto i = ImportarLevantamento(kDados + nome, Ler(nome), {}, perguntas.Escolher());
        ASSERT_TRUE(i) << nome;
        const TLevantamento lev = Levantamento(*i);
        ASSERT_EQ(lev.Pontos.size(), csv.Pontos.size()) << nome;
        EXPECT_EQ(lev.CotaReferencia, csv.CotaReferencia) << nome;
        EXPECT_EQ(lev.Lidos, csv.Lidos) << nome;
        const bool dxf = std::string(nome).ends_with(".dxf");
        for (std::size_t k = 0; k < csv.Pontos.size(); ++k) {
            EXPECT_DOUBLE_EQ(lev.Pontos[k].X, csv.Pontos[k].X) << nome << ' ' << k;
            EXPECT_DOUBLE_EQ(lev.Pontos[k].Y, csv.Pontos[k].Y) << nome << ' ' << k;
            EXPECT_DOUBLE_EQ(lev.Pontos[k].Rug, dxf ? 0 : csv.Pontos[k].Rug) << nome << ' ' << k;
        }
        // The workbook's second sheet holds notes, no data: not asked. The drawing asks its unit (the declared one
        // first) and its line, the longest first.
        ASSERT_EQ(perguntas.feitas.size(), dxf ? 2u : 0u) << nome;
        if (dxf) {
            EXPECT_EQ(perguntas.feitas[0], TPerguntaImportacao::UnidadesDesenho);
            EXPECT_EQ(perguntas.opcoes[0][0], "metros (m), a declarada no desenho");
            EXPECT_EQ(perguntas.feitas[1], TPerguntaImportacao::Camada);
            EXPECT_EQ(
                perguntas.opcoes[1][0].rfind("Camada TERRENO, nº 1: LWPOLYLINE, 7 vértices, 11,88 m, linha 2073", 0),
                0u)
                << perguntas.opcoes[1][0];
        }
    }
    // Named on the command line instead: the layer's longest line, the sheet by its name.
    TOpcoesImportacao opcoes;
    opcoes.Camada = "EIXO";
    opcoes.Folha = "Notas";
    EXPECT_EQ(ImportarLevantamento("a.dxf", Ler("levantamento.dxf"), opcoes, {})->Texto, "4.75;98\n4.75;103\n");
    EXPECT_EQ(ImportarLevantamento("a.xlsx", Ler("levantamento.xlsx"), opcoes, {})->Texto, "texto qualquer\n");
}

// A row of cells to write, each pushed on its own (a braced list of variants trips GCC 12's uninitialised warning).
template <typename... T> std::vector<TCelulaSaida> Fila(T... celulas) {
    std::vector<TCelulaSaida> linha;
    (linha.emplace_back(celulas), ...);
    return linha;
}

// Sheets as engineers keep them: a cover sheet first, then the survey under a title row, a date line and a
// two-row header (names, then units), with a note below; written by libxlsxwriter and, the same, as an .ods. The
// cover is not offered, the survey reads as the .csv does, a refusal names the sheet and cell.
TEST(Planilha, SurveySheetUnderTitlesDateAndTwoRowHeaderAfterACover) {
    const TLevantamento csv = LerLevantamento(Ler("levantamento.csv"), TTipoCota::Automatico, '.').Levantamento;
    const std::vector<std::array<double, 3>> pontos = {{0, 102.35, 0},     {1.5, 100.8, 0.035}, {3.0, 99.42, 0.03},
                                                       {4.75, 99.1, 0.03}, {6.2, 99.65, 0.03},  {8.0, 101.2, 0.035},
                                                       {9.4, 102.6, 0.035}};
    const auto texto = [](const char* t) { return std::string(t); };
    TFolhaSaida capa{"Capa", {"Projeto de drenagem — Córrego do Sapo"}, {}};
    capa.Linhas.push_back(Fila(texto("Data:"), 45362.0)); // a date as Excel keeps it, a number beside a text
    capa.Linhas.push_back(Fila(texto("Responsável:"), texto("Eng. Fulano")));
    TFolhaSaida folha{"Levantamento", {"Seção S-12, levantamento topográfico"}, {}};
    folha.Linhas.push_back(Fila(texto("Data: 12/03/2024")));
    folha.Linhas.push_back(Fila(texto("Estaca"), texto("Cota"), texto("n")));
    folha.Linhas.push_back(Fila(texto("(m)"), texto("(m)")));
    for (const auto& [x, y, n] : pontos)
        folha.Linhas.push_back(n > 0 ? Fila(x, y, n) : Fila(x, y));
    folha.Linhas.push_back(Fila(texto("Obs.: cotas referidas ao RN-3")));
    const std::filesystem::path arquivo =
        std::filesystem::temp_directory_path() / ("sulvo-folhas-" + std::to_string(getpid()) + ".xlsx");
    GravarXlsx(arquivo.string(), {capa, folha});
    std::ifstream f(arquivo, std::ios::binary);
    const std::string xlsx((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::filesystem::remove(arquivo);
    // The same sheet in OpenDocument, its columns starting at B under a title in A.
    std::string linhasOds =
        "<table:table-row><table:table-cell><text:p>Seção S-12</text:p></table:table-cell>"
        "</table:table-row><table:table-row><table:table-cell><text:p>Data: 12/03/2024</text:p>"
        "</table:table-cell></table:table-row><table:table-row><table:table-cell/><table:table-cell>"
        "<text:p>Estaca</text:p></table:table-cell><table:table-cell><text:p>Cota</text:p>"
        "</table:table-cell></table:table-row><table:table-row><table:table-cell/>"
        "<table:table-cell><text:p>(m)</text:p></table:table-cell></table:table-row>";
    for (const auto& [x, y, n] : pontos) {
        linhasOds += "<table:table-row><table:table-cell/>";
        for (const double v : {x, y, n})
            if (v > 0 || &v != &n)
                linhasOds += "<table:table-cell office:value-type=\"float\" office:value=\"" + NumeroExato(v) + "\"/>";
        linhasOds += "</table:table-row>";
    }
    for (const auto& [nome, conteudo] :
         {std::pair<std::string, std::string>{"s.xlsx", xlsx}, {"s.ods", sulvo::testing::OdsHostil(linhasOds)}}) {
        Perguntas perguntas;
        const auto i = ImportarLevantamento(nome, conteudo, {}, perguntas.Escolher());
        ASSERT_TRUE(i) << nome;
        EXPECT_TRUE(perguntas.feitas.empty()) << nome; // the cover holds no data: not offered
        const TLevantamento lev = Levantamento(*i);
        ASSERT_EQ(lev.Pontos.size(), csv.Pontos.size()) << nome;
        EXPECT_EQ(lev.CotaReferencia, csv.CotaReferencia) << nome;
        for (std::size_t k = 0; k < csv.Pontos.size(); ++k) {
            EXPECT_EQ(lev.Pontos[k].X, csv.Pontos[k].X) << nome << ' ' << k;
            EXPECT_EQ(lev.Pontos[k].Y, csv.Pontos[k].Y) << nome << ' ' << k;
            EXPECT_EQ(lev.Pontos[k].Rug, csv.Pontos[k].Rug) << nome << ' ' << k;
        }
    }
    EXPECT_EQ(ImportarLevantamento("s.xlsx", xlsx, {}, {})->Origem, "XLSX: folha Levantamento, linhas 5 a 11");

    // By order or by name in any case; the cover, named, holds no survey.
    TOpcoesImportacao opcoes;
    opcoes.Folha = "1";
    const auto capaLida = ImportarLevantamento("s.xlsx", xlsx, opcoes, {});
    ASSERT_TRUE(capaLida);
    const auto erroCapa = LerLevantamento(capaLida->Texto, TTipoCota::Automatico, ',').Erro;
    ASSERT_TRUE(erroCapa);
    EXPECT_EQ(MensagemDoLevantamento(*capaLida, *erroCapa), "Planilha Capa, célula A2: \"Data:\" não é um número");
    opcoes.Folha = "levantamento";
    EXPECT_EQ(ImportarLevantamento("s.xlsx", xlsx, opcoes, {})->Texto,
              ImportarLevantamento("s.xlsx", xlsx, {}, {})->Texto);
    opcoes.Folha = "3";
    EXPECT_EQ(Erro([&] { ImportarLevantamento("s.xlsx", xlsx, opcoes, {}); }),
              "a planilha não tem a folha \"3\"; tem 2 folhas: Capa, Levantamento");

    // A mistyped value is named by its cell; a formula kept without its result says so.
    const auto errada =
        ImportarLevantamento("e.xlsx",
                             sulvo::testing::XlsxHostil(
                                 "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Seção 4</t></is></c></row>"
                                 "<row r=\"3\"><c r=\"C3\"><v>0</v></c><c r=\"D3\"><v>10</v></c></row>"
                                 "<row r=\"4\"><c r=\"C4\"><v>2</v></c><c r=\"D4\"><v>8</v></c></row>"
                                 "<row r=\"5\"><c r=\"C5\"><v>4</v></c><c r=\"D5\" t=\"inlineStr\"><is><t>7,5m</t>"
                                 "</is></c></row><row r=\"6\"><c r=\"C6\"><v>6</v></c><c r=\"D6\"><v>10</v></c></row>"),
                             {}, {});
    const auto erro = LerLevantamento(errada->Texto, TTipoCota::Automatico, ',').Erro;
    ASSERT_TRUE(erro);
    EXPECT_EQ(MensagemDoLevantamento(*errada, *erro), "Planilha Plan1, célula D5: \"7,5m\" não é um número");
    EXPECT_EQ(Erro([] {
                  ImportarLevantamento("f.xlsx",
                                       sulvo::testing::XlsxHostil(
                                           "<row r=\"2\"><c r=\"A2\"><v>0</v></c><c r=\"B2\"><v>10</v></c></row>"
                                           "<row r=\"3\"><c r=\"A3\"><v>2</v></c><c r=\"B3\"><f>B2-2</f></c></row>"),
                                       {}, {});
              }),
              "Planilha Plan1, célula B3: fórmula sem resultado gravado (=B2-2); abra a planilha no Excel ou no "
              "LibreOffice e grave-a de novo, para que os valores calculados fiquem no arquivo");
}

// The exported workbook's points read back to the same section, every number to its last bit: 0.1 + 0.2 and 1/3
// need all 17 significant digits.
TEST(Planilha, WrittenWorkbookReadsBackToTheSameSection) {
    TSulvoIrregular r;
    r.Pontos = {{0, 0}, {0.1 + 0.2, -1.0 / 3, 0.035}, {2.0 / 3, -1.7, 0.03}, {1.1 + 2.2, 0.1 + 0.7, 0.031}};
    r.H = 1;
    const std::filesystem::path arquivo =
        std::filesystem::temp_directory_path() / ("sulvo-pontos-" + std::to_string(getpid()) + ".xlsx");
    for (const std::optional<double> cota : {std::optional<double>(), std::optional<double>(250.125)}) {
        r.CotaReferencia = cota;
        const std::vector<TFolhaSaida> tabelas = TabelasDoCalculo(r, nullptr, nullptr, {});
        ASSERT_EQ(tabelas[1].Nome, "Pontos");
        GravarXlsx(arquivo.string(), tabelas);
        std::ifstream f(arquivo, std::ios::binary);
        const std::string xlsx((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        const auto i = ImportarLevantamento("p.xlsx", xlsx, {}, {});
        ASSERT_TRUE(i);
        EXPECT_EQ(i->Origem, "XLSX: folha Pontos, linhas 2 a 5");
        const TLevantamento lev = Levantamento(*i);
        ASSERT_EQ(lev.Pontos.size(), r.Pontos.size());
        EXPECT_EQ(lev.CotaReferencia, cota.value_or(0));
        for (std::size_t k = 0; k < r.Pontos.size(); ++k) {
            EXPECT_EQ(lev.Pontos[k].X, r.Pontos[k].X) << k;
            if (cota) // elevations less the reference: within the rounding of that subtraction
                EXPECT_NEAR(lev.Pontos[k].Y, r.Pontos[k].Y, 1e-13) << k;
            else
                EXPECT_EQ(lev.Pontos[k].Y, r.Pontos[k].Y) << k;
            EXPECT_EQ(lev.Pontos[k].Rug, k > 0 ? r.Pontos[k].Rug : 0) << k;
        }
    }
    std::filesystem::remove(arquivo);
}

// The workbook as LibreOffice reads it: its first sheet converted to CSV with text cells quoted, so a number
// stored as text would come out in quotes. One conversion, in a private profile and HOME so that it runs the same
// on a fresh machine and in CI.
TEST(Planilha, ExportedWorkbookOpensInLibreOfficeWithNumbersAsNumbers) {
    const char* soffice = "/usr/bin/soffice";
    if (!std::filesystem::exists(soffice))
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the workbook is not checked by it";
    TSulvoTrapezoidal t;
    t.Incognita = static_cast<std::uint8_t>(IncognitaComum::Profundidade);
    t.Q = 5;
    t.I = 0.001;
    t.n = 0.015;
    t.b = 2;
    t.z = 1.5;
    ASSERT_TRUE(t.Calcular());
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("sulvo-libreoffice-" + std::to_string(getpid()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    GravarXlsx((pasta / "t.xlsx").string(), TabelasDoCalculo(t, nullptr, nullptr, {"Nenhum aviso."}));
    const std::string comando = "HOME='" + pasta.string() + "' " + soffice +
                                " --headless -env:UserInstallation=file://" + (pasta / "perfil").string() +
                                " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,true' --outdir '" +
                                pasta.string() + "' '" + (pasta / "t.xlsx").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
    std::ifstream f(pasta / "t.csv");
    ASSERT_TRUE(f) << "LibreOffice wrote no t.csv";
    // Symbol -> the value field as written, quotes and all.
    std::map<std::string, std::string> valores;
    std::string linha;
    std::getline(f, linha);
    EXPECT_EQ(linha, "\"Grandeza\",\"Símbolo\",\"Valor\",\"Unidade\"");
    while (std::getline(f, linha)) {
        std::vector<std::string> campos;
        std::stringstream l(linha);
        for (std::string c; std::getline(l, c, ',');)
            campos.push_back(c);
        ASSERT_GE(campos.size(), 3u) << linha;
        valores[campos[1]] = campos[2];
    }
    std::filesystem::remove_all(pasta);
    for (const auto& [simbolo, valor] : std::map<std::string, double>{
             {"\"Q\"", 5}, {"\"b\"", 2}, {"\"z\"", 1.5}, {"\"H\"", t.H}, {"\"A\"", t.A}, {"\"V\"", t.V}}) {
        ASSERT_TRUE(valores.contains(simbolo)) << simbolo;
        ASSERT_NE(valores[simbolo].front(), '"') << simbolo << " came out as text: " << valores[simbolo];
        EXPECT_NEAR(std::stod(valores[simbolo]), valor, 1e-12 * valor) << simbolo;
    }
}

TEST(Planilha, MalformedFilesAreRefusedWhole) {
    const std::string xlsx = Ler("levantamento.xlsx");
    // libzip's reasons in the user's language.
    EXPECT_EQ(Erro([&] { FolhasDaPlanilha("estaca;cota\n", false); }),
              "o arquivo não é um .xlsx válido (não é um pacote zip)");
    EXPECT_EQ(Erro([&] { TextoDaFolha(xlsx.substr(0, xlsx.size() / 2), false, 0); }),
              "o arquivo não é um .xlsx válido (não é um pacote zip)");
    EXPECT_EQ(Erro([&] { TextoDaFolha(xlsx, false, 5); }), "a pasta de trabalho não tem a folha 6");
}

// What the bounds must leave alone: repeats multiplied out, row groups and text runs nested a few levels, a cell
// given twice (the last value wins).
TEST(Planilha, RepeatsGroupsAndNestedRunsWithinTheBoundsRead) {
    const std::string ods = sulvo::testing::OdsHostil(
        "<table:table-header-rows><table:table-row><table:table-cell><text:p>estaca <text:span>e <text:span>cota"
        "</text:span></text:span></text:p></table:table-cell></table:table-row></table:table-header-rows>"
        "<table:table-row-group><table:table-row-group><table:table-row table:number-rows-repeated=\"3\">"
        "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"float\" office:value=\"1.5\"/>"
        "</table:table-row></table:table-row-group></table:table-row-group>"
        "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell "
        "table:number-columns-repeated=\"1024\"/></table:table-row>");
    EXPECT_EQ(TextoDaFolha(ods, true, 0), "estaca e cota\n1.5\t1.5\n1.5\t1.5\n1.5\t1.5\n");
    const std::string xlsx = sulvo::testing::XlsxHostil(
        "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><r><t>a</t></r><r><t>b</t></r></is></c>"
        "<c r=\"C2\" t=\"s\"><v>0</v></c><c r=\"C2\"><v>7</v></c></row>",
        "<si><r><t>x</t></r><r><t>y</t></r></si>");
    EXPECT_EQ(TextoDaFolha(xlsx, false, 0), "\nab\t7\n");
}

// Each hostile file refused with a short message that says why, or read, within one second of CPU and 100 MB more
// memory: in a child, so that a stack overflow or an exhausted memory fails the test instead of ending it.
TEST(Hostis, RefusedOrReadWithinOneSecondAnd100MB) {
    for (const sulvo::testing::TArquivoHostil& h : sulvo::testing::ArquivosHostis()) {
        const sulvo::testing::TResultadoFilho r = sulvo::testing::NoFilhoLimitado(
            [&]() -> std::string {
                try {
                    const auto i = ImportarLevantamento("/x/" + h.nome, h.conteudo, {},
                                                        [](TPerguntaImportacao, const std::string&,
                                                           const std::vector<std::string>&) { return std::size_t{0}; });
                    const TLeituraLevantamento l =
                        LerLevantamento(i->Texto, i->ComCotas ? TTipoCota::Cotas : TTipoCota::Automatico, '.');
                    if (l.Erro)
                        return "linha " + std::to_string(l.Erro->Linha) + " recusada: " + l.Erro->Mensagem + " (\"" +
                               l.Erro->Texto + "\")";
                    return "lidos " + std::to_string(l.Levantamento.Pontos.size()) + " pontos";
                } catch (const TErroImportacao& e) {
                    return std::string("recusado: ") + e.what();
                }
            },
            100, 1);
        ASSERT_TRUE(r.ok) << h.nome << ": " << r.texto;
        EXPECT_LT(r.texto.size(), 300u) << h.nome << ": " << r.texto;
        if (h.recusa.empty())
            EXPECT_EQ(r.texto, "lidos " + std::to_string(h.pontos) + " pontos") << h.nome;
        else
            EXPECT_NE(r.texto.find(h.recusa), std::string::npos) << h.nome << ": " << r.texto;
    }
    // The survey text itself: values beyond the readers' common bound, and lines by the million, refused whole.
    const auto alem = LerLevantamento("0;100\n5;1e300\n10;100\n", TTipoCota::Automatico, '.');
    ASSERT_TRUE(alem.Erro);
    EXPECT_EQ(alem.Erro->Mensagem, "\"1e300\" está além do alcance de um levantamento");
    const auto linhas = LerLevantamento(std::string(1000001, '\n'), TTipoCota::Automatico, '.');
    ASSERT_TRUE(linhas.Erro);
    EXPECT_EQ(linhas.Erro->Mensagem, "o texto tem mais de 1000000 linhas, além de qualquer levantamento");
}

TEST(Dxf, DrawingReadsBackAndMalformedGroupsAreNamed) {
    TSulvoTrapezoidal t;
    t.b = 2;
    t.z = 1.5;
    t.H = 1.2;
    t.f = 0.3;
    const std::string dxf = EscreverDxf(DesenhoDaSecao(t, {}));
    const std::vector<TCandidatoDxf> c = LerCandidatosDxf(dxf);
    const auto secao =
        std::find_if(c.begin(), c.end(), [](const TCandidatoDxf& k) { return k.Camada == kCamadaSecao; });
    ASSERT_NE(secao, c.end());
    ASSERT_EQ(secao->Pontos.size(), 4u);
    EXPECT_EQ(secao->Pontos[0].X, -(1 + 1.5 * 1.5));
    EXPECT_EQ(secao->Pontos[0].Y, 1.5);
    EXPECT_EQ(secao->Pontos[1].X, -1);
    EXPECT_EQ(secao->Pontos[1].Y, 0);

    // A survey in elevations is drawn at them: Y = 0 of the section is the lower bank's 100 m.
    TSulvoIrregular r;
    r.Pontos = {{0, 0}, {1, -2}, {3, -2}, {4, 0}};
    r.CotaReferencia = 100;
    r.H = 1.5;
    TIdentDesenho ident;
    ident.EstacaInicial = 250;
    const std::vector<TCandidatoDxf> rio = LerCandidatosDxf(EscreverDxf(DesenhoDaSecao(r, ident)));
    std::map<std::string, std::vector<TPontoDxf>> linhas;
    for (const TCandidatoDxf& k : rio)
        linhas.try_emplace(k.Camada, k.Pontos);
    ASSERT_EQ(linhas[kCamadaSecao].size(), 4u);
    EXPECT_EQ(linhas[kCamadaSecao][1].X, 251);
    EXPECT_EQ(linhas[kCamadaSecao][1].Y, 98);
    EXPECT_EQ(linhas[kCamadaSecao][3].Y, 100);
    ASSERT_EQ(linhas[kCamadaAgua].size(), 2u);
    EXPECT_DOUBLE_EQ(linhas[kCamadaAgua][0].Y, 99.5);
    EXPECT_DOUBLE_EQ(linhas[kCamadaAgua][0].X, 250.25);

    // Found by the fuzzer: a one-line file ended the look for a DXF's first two lines past its end.
    EXPECT_EQ(FormatoDoLevantamento("x.txt", "0"), TFormatoLevantamento::Texto);
    EXPECT_EQ(Erro([] { LerCandidatosDxf("  0\nSECTION\n  2\nENTITIES\nxx\nLINE\n"); }),
              "linha 5: código de grupo inválido \"xx\"");
    EXPECT_EQ(Erro([] { LerCandidatosDxf("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1,5\n0\nENDSEC\n0\nEOF\n"); }),
              "linha 8 (entidade LINE da camada 0, linha 5): coordenada inválida \"1,5\"");
    EXPECT_EQ(Erro([] { LerCandidatosDxf("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n10\n1\n10\n2\n"); }),
              "linha 9 (entidade LWPOLYLINE da camada 0, linha 5): vértice sem Y (código 20)");
    EXPECT_EQ(Erro([] { LerCandidatosDxf("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n"); }),
              "o desenho termina sem o fim do arquivo (EOF): arquivo truncado?");
}

// Drawings as engineers make them, written here group by group: the unit the header declares (or the one the user
// gives instead), a total station's 3D polyline on a plan line skewed 30° from east at UTM northings, a channel
// drawn as a polyline with a bulge and as an ARC, a layer of two polylines picked by order, and what the survey
// rules refuse named by the vertex's line in the file.
namespace {

std::string DesenhoDxf(const std::string& cabecalho, const std::string& entidades) {
    return "0\nSECTION\n2\nHEADER\n" + cabecalho + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entidades +
           "0\nENDSEC\n0\nEOF\n";
}

// An LWPOLYLINE of (x, y, bulge) vertices.
std::string Lw(const std::string& camada, const std::vector<std::array<double, 3>>& v) {
    std::ostringstream s;
    s.precision(17);
    s << "0\nLWPOLYLINE\n8\n" << camada << "\n90\n" << v.size() << "\n70\n0\n";
    for (const auto& [x, y, b] : v) {
        s << "10\n" << x << "\n20\n" << y << "\n";
        if (b != 0)
            s << "42\n" << b << "\n";
    }
    return s.str();
}

std::optional<TImportacao> Importar(const std::string& dxf, const TOpcoesImportacao& opcoes = {}) {
    return ImportarLevantamento(
        "d.dxf", dxf, opcoes,
        [](TPerguntaImportacao, const std::string&, const std::vector<std::string>&) { return std::size_t{0}; });
}

// The survey text's points.
std::vector<std::pair<double, double>> Pontos(const std::string& texto) {
    std::vector<std::pair<double, double>> p;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);)
        p.emplace_back(std::stod(l.substr(0, l.find(';'))), std::stod(l.substr(l.find(';') + 1)));
    return p;
}

} // namespace

TEST(Dxf, UnitsThreeDLinesArcsAndTheLineChosen) {
    const std::string canal = Lw("Secao", {{{0, 0, 0}, {2000, -1500, 0}, {5000, -1500, 0}, {7000, 0, 0}}});
    // Millimetres declared: a section of 7 m, not 7 km; the unit said. The user's unit wins over the header's.
    const auto mm = Importar(DesenhoDxf("9\n$INSUNITS\n70\n4\n", canal));
    ASSERT_TRUE(mm);
    EXPECT_EQ(mm->Texto, "0;0\n2;-1.5\n5;-1.5\n7;0\n");
    EXPECT_NE(mm->Origem.find("em milímetros"), std::string::npos) << mm->Origem;
    TOpcoesImportacao emCm;
    emCm.UnidadeDesenho = *UnidadeDxfDaSigla("cm");
    const auto cm = Importar(DesenhoDxf("9\n$INSUNITS\n70\n4\n", canal), emCm);
    EXPECT_EQ(cm->Texto, "0;0\n20;-15\n50;-15\n70;0\n");
    EXPECT_NE(cm->Origem.find("em centímetros (o desenho declara milímetros)"), std::string::npos) << cm->Origem;
    EXPECT_EQ(Importar(DesenhoDxf("9\n$INSUNITS\n70\n2\n", canal))->Texto.substr(0, 16), "0;0\n609.6;-457.2");

    // A 3D polyline along a plan line at 30° in UTM coordinates: station = distance in plan, elevation = Z.
    std::ostringstream p3;
    p3.precision(17);
    p3 << "0\nPOLYLINE\n8\nLEVANTAMENTO\n66\n1\n10\n0\n20\n0\n30\n0\n70\n8\n";
    const double distancias[] = {0, 3.2, 7.5, 12.1, 18.4}, cotas[] = {412.6, 410.1, 409.35, 410.2, 412.9};
    for (int k = 0; k < 5; ++k)
        p3 << "0\nVERTEX\n8\nLEVANTAMENTO\n10\n"
           << 312450.25 + distancias[k] * std::cos(std::numbers::pi / 6) << "\n20\n"
           << 7450120.5 + distancias[k] * std::sin(std::numbers::pi / 6) << "\n30\n"
           << cotas[k] << "\n70\n32\n";
    p3 << "0\nSEQEND\n";
    const auto tresD = Importar(DesenhoDxf("9\n$INSUNITS\n70\n6\n", p3.str()));
    ASSERT_TRUE(tresD);
    EXPECT_TRUE(tresD->ComCotas);
    const auto p = Pontos(tresD->Texto);
    ASSERT_EQ(p.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(p[k].first, distancias[k], 1e-9) << k;
        EXPECT_EQ(p[k].second, cotas[k]) << k;
    }
    const TLevantamento lev = Levantamento(*tresD);
    EXPECT_EQ(lev.CotaReferencia, 412.6); // the lower end, not a northing
    EXPECT_DOUBLE_EQ(lev.Pontos[2].Y, 409.35 - 412.6);

    // A semicircular channel of radius 5 m, as a bulge (+1: anticlockwise from the left end, so under the chord)
    // and as an ARC from 180° to 360°: chords no more than 1 cm inside the arc, the ends and the bottom kept.
    for (const std::string& e : {Lw("CANAL", {{{0, 5, 1}, {10, 5, 0}}}),
                                 std::string("0\nARC\n8\nCANAL\n10\n5\n20\n5\n30\n0\n40\n5\n50\n180\n51\n360\n")}) {
        const auto arco = Pontos(Importar(DesenhoDxf("", e))->Texto);
        ASSERT_GE(arco.size(), 20u);
        EXPECT_LE(arco.size(), 40u);
        EXPECT_NEAR(arco.front().first, 0, 1e-12);
        EXPECT_NEAR(arco.back().first, 10, 1e-12);
        double fundo = 10, flecha = 0;
        for (std::size_t k = 0; k < arco.size(); ++k) {
            EXPECT_NEAR(std::hypot(arco[k].first - 5, arco[k].second - 5), 5, 1e-9) << k;
            fundo = std::min(fundo, arco[k].second);
            if (k > 0) {
                const double xm = (arco[k].first + arco[k - 1].first) / 2,
                             ym = (arco[k].second + arco[k - 1].second) / 2;
                flecha = std::max(flecha, 5 - std::hypot(xm - 5, ym - 5));
            }
        }
        EXPECT_LE(flecha, 0.01);
        EXPECT_GT(flecha, 0.005); // no more chords than the centimetre needs
        EXPECT_NEAR(fundo, 0, 0.01);
    }

    // Two polylines on one layer: the second by its order, the layer named in any case.
    const std::string duas = DesenhoDxf("", Lw("Terreno", {{{0, 10, 0}, {50, 5, 0}, {100, 10, 0}}}) +
                                                Lw("Terreno", {{{0, 10, 0}, {4, 8, 0}, {6, 8, 0}, {10, 10, 0}}}));
    TOpcoesImportacao segunda;
    segunda.Camada = "TERRENO";
    segunda.Entidade = 2;
    EXPECT_EQ(Importar(duas, segunda)->Texto, "0;10\n4;8\n6;8\n10;10\n");
    segunda.Entidade.reset();
    EXPECT_EQ(Importar(duas, segunda)->Texto, "0;10\n50;5\n100;10\n"); // the longest
    segunda.Entidade = 3;
    EXPECT_EQ(Erro([&] { Importar(duas, segunda); }), "a camada \"TERRENO\" tem 2 linhas, não a 3ª");

    // A frame drawn around a section is longer, but closed: the section comes first.
    const std::string moldura =
        "0\nLWPOLYLINE\n8\nFOLHA\n70\n1\n10\n-50\n20\n-50\n10\n150\n20\n-50\n10\n150\n20\n60\n10\n-50\n20\n60\n";
    EXPECT_EQ(Importar(DesenhoDxf("", moldura + Lw("T", {{{0, 10, 0}, {50, 5, 0}, {100, 10, 0}}})))->Texto,
              "0;10\n50;5\n100;10\n");

    // What the survey rules refuse is named by its entity, layer and lines in the file.
    const std::string volta = DesenhoDxf("", Lw("SECAO", {{{0, 10, 0}, {6, 5, 0}, {4, 5, 0}, {10, 10, 0}}}));
    const auto i = Importar(volta);
    const TLeituraLevantamento l = LerLevantamento(i->Texto, TTipoCota::Automatico, ',');
    ASSERT_TRUE(l.Erro);
    EXPECT_EQ(MensagemDoLevantamento(*i, *l.Erro),
              "ponto 3 da LWPOLYLINE nº 1 da camada SECAO (linha 11 do DXF), vértice na linha 27 do DXF: a estaca 4 "
              "é menor que a anterior (6)");
}

// The program's own drawings read back with no option: the section layer before the title block, a wide river
// with its stated vertical exaggeration taken out again.
TEST(Dxf, OwnDrawingsReadBackWithNoOption) {
    TSulvoTrapezoidal t;
    t.b = 2;
    t.z = 1.5;
    t.H = 1.2;
    t.f = 0.3;
    const auto trapezio = Importar(EscreverDxf(DesenhoDaSecao(t, {})));
    ASSERT_TRUE(trapezio);
    EXPECT_EQ(trapezio->Texto, "-3.25;1.5\n-1;0\n1;0\n3.25;1.5\n");
    EXPECT_EQ(trapezio->Origem.rfind("DXF: POLYLINE nº 1 da camada SECAO", 0), 0u) << trapezio->Origem;

    // A river 700 m wide and 10 m deep: drawn 10 times taller, said so, read back at its true elevations.
    TSulvoIrregular rio;
    rio.Pontos = {{0, 0}, {150, -6}, {330, -10}, {520, -7}, {700, 0}};
    rio.CotaReferencia = 52.4;
    rio.H = 8;
    const TDesenhoDxf d = DesenhoDaSecao(rio, {});
    EXPECT_EQ(d.ExageroVertical, 10);
    EXPECT_TRUE(std::any_of(d.Textos.begin(), d.Textos.end(), [](const TTextoDxf& x) {
        return x.Texto.find("exagero vertical 10×") != std::string::npos;
    }));
    const auto agua = std::find_if(d.Polilinhas.begin(), d.Polilinhas.end(),
                                   [](const TPolilinhaDxf& p) { return p.Camada == std::string(kCamadaAgua); });
    ASSERT_NE(agua, d.Polilinhas.end());
    EXPECT_DOUBLE_EQ(agua->Pontos[0].Y, 42.4 + 8 * 10); // drawn from the bottom, 10×
    const auto lido = Importar(EscreverDxf(d));
    ASSERT_TRUE(lido);
    const auto p = Pontos(lido->Texto);
    ASSERT_EQ(p.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(p[k].first, rio.Pontos[k].X) << k;
        EXPECT_NEAR(p[k].second, rio.Pontos[k].Y + 52.4, 1e-12) << k;
    }
    // A narrow one stays true to scale.
    rio.Pontos = {{0, 0}, {2, -2}, {4, 0}};
    EXPECT_EQ(DesenhoDaSecao(rio, {}).ExageroVertical, 1);
}

// LINEs drawn in any order and either way round join into the one line they draw, end points found through their
// index: the work (end points looked at) grows with the number of lines, not with its square. Joining them by
// comparing every pair took 0,39 s for 10 000 lines and 6,2 s for 40 000.
TEST(Dxf, ShuffledLinesChainInLinearWork) {
    std::size_t trabalho[2] = {0, 0};
    const std::size_t quantas[2] = {10000, 100000};
    for (int k = 0; k < 2; ++k) {
        const std::size_t n = quantas[k];
        std::vector<std::size_t> ordem(n);
        for (std::size_t i = 0; i < n; ++i)
            ordem[i] = i;
        std::mt19937 aleatorio(7);
        std::shuffle(ordem.begin(), ordem.end(), aleatorio);
        std::vector<TCandidatoDxf> linhas;
        for (const std::size_t i : ordem) {
            TPontoDxf a{static_cast<double>(i), 100.0 - static_cast<double>(i % 7)};
            TPontoDxf b{static_cast<double>(i + 1), 100.0 - static_cast<double>((i + 1) % 7)};
            if (aleatorio() & 1)
                std::swap(a, b);
            linhas.push_back({"LINE", "S", 0, {a, b}, 0, false, false, 0, {}});
        }
        // A second layer drawn over the same points stays a line of its own.
        linhas.push_back({"LINE", "EIXO", 0, {{0, 100}, {1, 99}}, 0, false, false, 0, {}});
        const std::vector<TCandidatoDxf> cadeias = EncadearLinhasDxf(linhas, &trabalho[k]);
        ASSERT_EQ(cadeias.size(), 2u);
        ASSERT_EQ(cadeias[0].Pontos.size(), n + 1);
        const bool crescente = cadeias[0].Pontos.front().X == 0;
        for (std::size_t i = 0; i <= n; ++i)
            ASSERT_EQ(cadeias[0].Pontos[i].X, static_cast<double>(crescente ? i : n - i)) << i;
        EXPECT_EQ(cadeias[1].Camada, "EIXO");
    }
    EXPECT_LT(static_cast<double>(trabalho[1]) / static_cast<double>(trabalho[0]), 15.0)
        << trabalho[0] << " and " << trabalho[1] << " end points looked at";
}

} // namespace
