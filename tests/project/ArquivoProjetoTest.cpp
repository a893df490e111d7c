#include "project/ArquivoProjeto.h"
#include "tests/support/ProjetoTeste.h"

#include "tests/project/ArquivosTeste.h"
#include "tests/project/RetratoCalculo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

using namespace sulvo;

namespace {

// The two problems of a file of the first format, as separate models: the project document is built from them
// and read back into them, so each case below states a file in the terms that format has.
// The test's document, and the two problems a file of the first format holds: its regular calculation (the first
// one, of the type last touched) and its irregular one. A problem the reader kept aside because it held nothing is
// the one touched, so what a test sets is what the writer sees.
struct Workspace {
    TProjeto doc;
    Workspace() { doc.Zerar(); } // as by "Novo": today's date

    TCalculo* Achar(bool regular) {
        const int k = regular ? doc.PrimeiroRegular() : doc.Primeiro(TipoCalculo::Irregular);
        if (k >= 0)
            return &SemHistoricoNa(doc, std::size_t(k));
        auto& guardada = regular ? doc.RegularGuardada : doc.IrregularGuardada;
        return guardada ? &*guardada : nullptr;
    }
    // The problem of that type: made when the document has none of its family (the regular one ahead of the
    // irregular, as the first format orders them), re-typed as the window's type list does otherwise.
    TCalculo& Problema(TipoCalculo tipo) {
        const bool regular = tipo != TipoCalculo::Irregular;
        const std::string nome = std::string(NomeTipoCalculo(tipo)) + " 1";
        TCalculo* c = Achar(regular);
        if (!c) {
            doc.Adicionar(tipo, nome, regular ? 0 : -1);
            c = Achar(regular);
        } else if (c->Tipo() != tipo) {
            c->MudarTipo(tipo);
            c->Nome = nome;
        }
        return *c;
    }
    TipoCalculo TipoRegular() { return Achar(true) ? Achar(true)->Tipo() : TipoCalculo::Irregular; }
    template <class T> T& Secao(TipoCalculo tipo) { return static_cast<T&>(Problema(tipo).Secao()); }
    TSulvoTriangular& Tri() { return Secao<TSulvoTriangular>(TipoCalculo::Triangular); }
    TSulvoTrapezoidal& Tra() { return Secao<TSulvoTrapezoidal>(TipoCalculo::Trapezoidal); }
    TSulvoRetangular& Ret() { return Secao<TSulvoRetangular>(TipoCalculo::Retangular); }
    TSulvoCircular& Cir() { return Secao<TSulvoCircular>(TipoCalculo::Circular); }
    TSulvoIrregular& Irr() { return *Problema(TipoCalculo::Irregular).Irregular(); }
    double& LarguraIrregular() { return Problema(TipoCalculo::Irregular).LarguraSecao; } // the file's "S"

    void Escrever(const std::string& caminho, char separador) {
        for (TCalculo* c : {Achar(true), Achar(false)})
            if (c)
                c->Calculado = c->Secao().A > 0;
        EscreverArquivoProjeto(caminho, doc, separador);
    }
    bool Ler(const std::string& caminho) {
        doc.Zerar();
        bool leuCerto = false;
        LerArquivoProjeto(caminho, doc, leuCerto);
        return leuCerto;
    }
};

// The filled trapezoidal project of the files trapezoidal_virgula.svo and trapezoidal_ponto.svo.
void Preencher(Workspace& w) {
    w.doc.IndIncognita = 5;
    w.doc.ID = {"Canal Norte", "Irrigação São Francisco", "Petrolina", "PE", "José", "08/12/2026"};
    TSulvoTrapezoidal& t = w.Tra();
    t.Q = 2.5, t.H = 0.8, t.I = 0.0005, t.n = 0.015, t.A = 1.92, t.P = 4.68, t.V = 2.5 / 1.92, t.S = 3.6;
    t.E = 0.00001, t.Yc = -0.5, t.NF = 1.5e20, t.Regime = "Subcrítico";
    t.b = 1.2, t.Comp = 100, t.Vol_Terra = 1e15, t.z = 1.5, t.f = 0.3, t.Incognita = 5;
    TSulvoIrregular& i = w.Irr();
    i.Q = 12.3456789012345678, i.H = 1, i.I = 0.001, i.A = -1, i.Incognita = 2, i.Metodologia = 1;
    w.LarguraIrregular() = 8;
    i.Pontos = {{0, 0, 0}, {2, -2, 0.015}, {6, -2, 0.015}, {8, 0, 0.035}};
    i.Escavada = true; // a canal of the first format, which knew only dug sections
}

std::string Substituir(std::string texto, const std::string& de, const std::string& para) {
    auto pos = texto.find(de);
    if (pos != std::string::npos)
        texto.replace(pos, de.size(), para);
    return texto;
}

class ExemploTest : public ::testing::TestWithParam<char> {};

TEST_P(ExemploTest, ANewProjectSavedAtOnceIsTheDocumentedFileWithTodaysDate) {
    PastaTemporaria pasta;
    Workspace w; // reset as by "Novo": today's date, everything else empty or zero
    w.Escrever(pasta / "PROJETO.SVO", GetParam());
    std::string esperado = Substituir(DadoDeTeste("project/novo.svo"), "08/12/2026", DataDeHoje('/'));
    EXPECT_EQ(LerBytes(pasta / "PROJETO.SVO"), esperado);
}

TEST_P(ExemploTest, AFilledProjectIsWrittenWithTheWritersSeparator) {
    PastaTemporaria pasta;
    Workspace w;
    Preencher(w);
    char sep = GetParam();
    w.Escrever(pasta / "p.svo", sep);
    EXPECT_EQ(LerBytes(pasta / "p.svo"),
              DadoDeTeste(sep == ',' ? "project/trapezoidal_virgula.svo" : "project/trapezoidal_ponto.svo"));
}

INSTANTIATE_TEST_SUITE_P(Separadores, ExemploTest, ::testing::Values(',', '.'));

class LeituraTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LeituraTest, EitherSeparatorReadsBackTheWholeProject) {
    PastaTemporaria pasta;
    GravarBytes(pasta / "p.svo", DadoDeTeste(std::string("project/") + GetParam()));
    Workspace w;
    ASSERT_TRUE(w.Ler(pasta / "p.svo"));
    Workspace e;
    Preencher(e);
    EXPECT_EQ(w.doc.IndIncognita, 5);
    EXPECT_EQ(w.doc.ID.Empresa, e.doc.ID.Empresa);
    const TSulvoTrapezoidal& t = w.Tra();
    EXPECT_EQ(t.I, 0.0005);
    EXPECT_NEAR(t.V, e.Tra().V, 1e-14);
    EXPECT_EQ(t.E, 1e-5);
    EXPECT_EQ(t.NF, 1.5e20);
    EXPECT_EQ(t.Regime, "Subcrítico");
    EXPECT_EQ(t.Incognita, 5);
    EXPECT_NEAR(w.Irr().Q, e.Irr().Q, 1e-13);
    EXPECT_EQ(w.Irr().Metodologia, 1);
    ASSERT_EQ(w.Irr().Pontos.size(), 4u);
    EXPECT_EQ(w.Irr().Pontos[3].Rug, 0.035);
    EXPECT_LT(w.doc.Primeiro(TipoCalculo::Triangular), 0); // not in the file
}

INSTANTIATE_TEST_SUITE_P(Arquivos, LeituraTest, ::testing::Values("trapezoidal_virgula.svo", "trapezoidal_ponto.svo"));

// A project in the original format (Windows-1252) is saved back byte for byte; the same project saved as UTF-8 by
// another editor, with or without a byte order mark, reads the same names and is saved back as UTF-8, its mark
// kept; a NUL or other control character typed into a name by another program is dropped on reading.
TEST(ArquivoProjeto, Windows1252RoundTripsByteForByteAndAnEditorsUtf8StaysUtf8) {
    PastaTemporaria pasta;
    const std::string original = DadoDeTeste("project/trapezoidal_virgula.svo");
    ASSERT_NE(original.find("Irriga\xE7\xE3o S\xE3o Francisco"), std::string::npos);
    GravarBytes(pasta / "cp.svo", original);
    Workspace w;
    ASSERT_TRUE(w.Ler(pasta / "cp.svo"));
    w.Escrever(pasta / "cp.svo", ',');
    EXPECT_EQ(LerBytes(pasta / "cp.svo"), original);

    std::string utf8;
    for (unsigned char c : Substituir(original, "Nome=Canal Norte", "Nome=S\xE3o Jo\xE3o\x01\x7F"))
        utf8 += c < 0x80 ? std::string(1, static_cast<char>(c))
                         : std::string{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    for (const std::string marca : {"", "\xEF\xBB\xBF"}) {
        GravarBytes(pasta / "u.svo", marca + utf8);
        Workspace u;
        ASSERT_TRUE(u.Ler(pasta / "u.svo")) << marca.size();
        EXPECT_EQ(u.doc.ID.Nome, "São João");
        EXPECT_EQ(u.doc.ID.Empresa, "Irrigação São Francisco");
        EXPECT_EQ(u.Tra().Regime, "Subcrítico");
        u.doc.ID.Local = "Três Corações";
        u.Escrever(pasta / "u.svo", ',');
        const std::string escrito = LerBytes(pasta / "u.svo");
        EXPECT_EQ(escrito.rfind(marca + "[", 0), 0u);
        EXPECT_NE(escrito.find("Local=Três Corações\r\n"), std::string::npos);
        EXPECT_NE(escrito.find("Empresa=Irrigação São Francisco\r\n"), std::string::npos);
    }
    // Plain NUL in a Windows-1252 name.
    GravarBytes(pasta / "nul.svo", Substituir(original, "Nome=Canal Norte", std::string("Nome=Canal\0 Norte", 17)));
    ASSERT_TRUE(w.Ler(pasta / "nul.svo"));
    EXPECT_EQ(w.doc.ID.Nome, "Canal Norte");
}

// A minimal project file around one regular section and an irregular one.
std::string Projeto(const std::string& cabeca, const std::string& resto) {
    return "[SULVO1]\r\n" + cabeca + "\r\n" + resto;
}

TEST(ArquivoProjeto, TheHeadVersionIsComparedExactlyAfterTrimming) {
    PastaTemporaria pasta;
    struct Caso {
        const char* versao;
        bool aceito;
    };
    for (const Caso& c : {Caso{"Versao=1.0 ", true}, Caso{"versao=\"1.0\"", true}, Caso{"Versao=1", false},
                          Caso{"Versao=1.00", false}, Caso{"Versao=01.0", false}, Caso{"Outro=1.0", false}}) {
        GravarBytes(pasta / "v.svo", Projeto(c.versao, "[IDENTIFICACAO]\r\nVersao=1\r\nNome=N\r\n"));
        Workspace w;
        bool leuCerto = !c.aceito;
        try {
            LerArquivoProjeto(pasta / "v.svo", w.doc, leuCerto);
            EXPECT_TRUE(c.aceito) << c.versao;
            EXPECT_EQ(w.doc.ID.Nome, "N");
        } catch (const EArquivoProjeto& e) {
            EXPECT_FALSE(c.aceito) << c.versao;
            EXPECT_EQ(std::string(e.what()), "Não foi possível abrir o arquivo " + (pasta / "v.svo") + ".");
        }
        EXPECT_EQ(leuCerto, c.aceito) << c.versao;
    }
}

TEST(ArquivoProjeto, AMissingFileOrAForeignIniFileIsNoProject) {
    PastaTemporaria pasta;
    GravarBytes(pasta / "config.ini", "[PRINCIPAL]\r\npath1=x\r\n");
    for (const std::string& caminho : {pasta / "nao-existe.svo", pasta / "config.ini", pasta.Caminho().string()}) {
        Workspace w;
        bool leuCerto = true;
        EXPECT_THROW(LerArquivoProjeto(caminho, w.doc, leuCerto), EArquivoProjeto) << caminho;
        EXPECT_FALSE(leuCerto);
    }
}

TEST(ArquivoProjeto, SavingAnotherTypeLeavesTheStaleSectionsWhichReadingIgnores) {
    PastaTemporaria pasta;
    Workspace w;
    w.Tra().b = 3, w.Tra().z = 2, w.Tra().Incognita = 5, w.Tra().Q = 7;
    w.Escrever(pasta / "p.svo", ',');
    w.Cir().D = 1.5, w.Cir().T = 0.6, w.Cir().Incognita = 4, w.Cir().Q = 0.8;
    w.Escrever(pasta / "p.svo", ',');

    TIniFile ini(pasta / "p.svo");
    EXPECT_EQ(ini.ReadInteger("SULVOTRAPEZOIDAL", "Incognita", -1), 5);
    EXPECT_EQ(ini.ReadFloat("SULVOR", "b", 0), 3);
    EXPECT_EQ(ini.ReadFloat("SULVO", "Q", 0), 0.8); // the shared section now holds the circle

    Workspace r;
    ASSERT_TRUE(r.Ler(pasta / "p.svo"));
    EXPECT_EQ(r.TipoRegular(), TipoCalculo::Circular);
    EXPECT_LT(r.doc.Primeiro(TipoCalculo::Trapezoidal), 0); // the stale sections are not read
    EXPECT_EQ(r.Cir().D, 1.5);
    EXPECT_EQ(r.Cir().T, 0.6);
    EXPECT_EQ(r.Cir().Incognita, 4);
    EXPECT_EQ(r.Cir().Q, 0.8);
}

// The file without one section, as a copy that knows only the original sections sees it.
std::string SemSecao(std::string texto, const std::string& nome) {
    const auto inicio = texto.find("[" + nome + "]");
    if (inicio != std::string::npos)
        texto.erase(inicio, texto.find("\r\n[", inicio) + 2 - inicio);
    return texto;
}

TEST(ArquivoProjeto, BandsOfNLiveInTheirOwnSectionsAndDescribeOnlyTheCoefficientTheyWerePickedFor) {
    PastaTemporaria pasta;
    Workspace w;
    Preencher(w);
    w.Escrever(pasta / "sem.svo", ',');
    w.Tra().FaixaN = {0.015, 0.013, 0.017};
    w.Irr().Pontos[2].DefinirFaixa({0.015, 0.012, 0.018});
    w.Irr().Pontos[3].DefinirFaixa({0.03, 0.025, 0.05}); // picked for another n than the 0.035 there
    w.Escrever(pasta / "com.svo", ',');

    // A project without bands stays in the original format; with them, the original sections are unchanged.
    const std::string sem = LerBytes(pasta / "sem.svo");
    EXPECT_EQ(sem.find("2]"), std::string::npos) << sem;
    EXPECT_EQ(SemSecao(SemSecao(LerBytes(pasta / "com.svo"), "SULVOR2"), "SULVOIRREGULAR2"), sem);
    {
        TIniFile ini(pasta / "com.svo");
        EXPECT_EQ(ini.ReadString("SULVOR2", "nMin", ""), "0,013");
        EXPECT_EQ(ini.ReadString("SULVOIRREGULAR2", "RugMax3", ""), "0,018");
        EXPECT_EQ(ini.ReadString("SULVOIRREGULAR2", "RugTabela4", ""), "");
    }
    Workspace r;
    ASSERT_TRUE(r.Ler(pasta / "com.svo"));
    EXPECT_EQ(r.Tra().FaixaN.Minimo, 0.013);
    EXPECT_EQ(r.Tra().FaixaN.Maximo, 0.017);
    EXPECT_TRUE(r.Irr().Pontos[2].Faixa().Descreve(0.015));
    EXPECT_EQ(r.Irr().Pontos[2].RugMin, 0.012);
    EXPECT_FALSE(r.Irr().Pontos[1].Faixa().Definida());
    EXPECT_FALSE(r.Irr().Pontos[3].Faixa().Definida());

    // An older copy changes n and an interval's n and keeps the sections it does not know: the bands no longer
    // describe those coefficients and are dropped on reading.
    {
        TIniFile ini(pasta / "com.svo");
        ini.WriteFloat("SULVO", "n", 0.016);
        ini.WriteFloat("SULVOIRREGULAR", "Rug3", 0.02);
        ini.UpdateFile();
    }
    ASSERT_TRUE(r.Ler(pasta / "com.svo"));
    EXPECT_EQ(r.Tra().n, 0.016);
    EXPECT_FALSE(r.Tra().FaixaN.Definida());
    EXPECT_FALSE(r.Irr().Pontos[2].Faixa().Definida());

    // Saved again without bands, the old ones are overwritten.
    w.Tra().FaixaN = {};
    w.Irr().Pontos[2].DefinirFaixa({});
    w.Escrever(pasta / "com.svo", ',');
    ASSERT_TRUE(r.Ler(pasta / "com.svo"));
    EXPECT_FALSE(r.Tra().FaixaN.Definida());
    EXPECT_FALSE(r.Irr().Pontos[2].Faixa().Definida());
}

TEST(ArquivoProjeto, FivePointsSavedOverEightLeaveTheRestInPlaceAndReadAsFive) {
    PastaTemporaria pasta;
    Workspace w;
    for (int k = 0; k < 8; ++k)
        w.Irr().Pontos.push_back({double(k), -double(k % 3), 0.02});
    w.Escrever(pasta / "p.svo", '.');
    w.Irr().Pontos.resize(5);
    w.Irr().Pontos[4].X = 40;
    w.Escrever(pasta / "p.svo", '.');

    TIniFile ini(pasta / "p.svo");
    EXPECT_EQ(ini.ReadInteger("SULVOIRREGULAR", "NumPontos", 0), 5);
    EXPECT_EQ(ini.ReadFloat("SULVOIRREGULAR", "X6", 0), 5);
    EXPECT_EQ(ini.ReadFloat("SULVOIRREGULAR", "Rug8", 0), 0.02);
    Workspace r;
    ASSERT_TRUE(r.Ler(pasta / "p.svo"));
    ASSERT_EQ(r.Irr().Pontos.size(), 5u);
    EXPECT_EQ(r.Irr().Pontos[4].X, 40);
}

// The bank stations live in a section of their own: a copy that knows only the first format reads the method 2
// as out of range (method 0, points kept) and rewrites only its own keys, so the banks survive its save.
TEST(ArquivoProjeto, TheBankStationsRoundTripThroughTheirOwnSectionWhichAnOlderSaveKeeps) {
    PastaTemporaria pasta;
    Workspace w;
    w.Irr().Metodologia = 2;
    w.Irr().Pontos = {{0, 0, 0}, {2, -1, 0.035}, {4, -2, 0.02}, {6, -1, 0.02}, {8, 0, 0.035}};
    w.Irr().MargemE = 2.5;
    w.Irr().CotaReferencia = 512.3; // the survey's elevations: the same section, a key of its own
    // A river model's section: where it came from and its levee and ineffective area, in the same section.
    w.Irr().Rio = "Itajaí-Açu";
    w.Irr().Trecho = "Baixo";
    w.Irr().EstacaoRio = "100000.00";
    w.Irr().Restricoes = {{TTipoRestricao::DiqueDireito, 6, 6, 0.25},
                          {TTipoRestricao::InefetivaPermanente, 0, 2, -0.5}};
    w.Escrever(pasta / "p.svo", ',');
    {
        TIniFile ini(pasta / "p.svo");
        EXPECT_EQ(ini.ReadString("SULVOIRREGULAR2", "MargemE", "?"), "2,5");
        EXPECT_EQ(ini.ReadString("SULVOIRREGULAR2", "CotaReferencia", "?"), "512,3");
        EXPECT_EQ(ini.ReadString("SULVOIRREGULAR2", "MargemD", "?"), "");
        // A new survey is a natural watercourse until marked as dug; a file without the mark is a dug canal.
        EXPECT_EQ(ini.ReadString("SULVOIRREGULAR2", "Escavada", "?"), "0");
        // What an older copy writes when it saves the project it read as method 0.
        ini.WriteString("SULVOIRREGULAR", "Metodologia", "0");
        ini.UpdateFile();
    }
    Workspace r;
    ASSERT_TRUE(r.Ler(pasta / "p.svo"));
    EXPECT_EQ(r.Irr().Metodologia, 0);
    EXPECT_EQ(r.Irr().MargemE, 2.5);
    EXPECT_FALSE(r.Irr().MargemD.has_value());
    EXPECT_EQ(r.Irr().CotaReferencia, 512.3);
    EXPECT_FALSE(r.Irr().Escavada);
    EXPECT_EQ(r.Irr().Rio + "|" + r.Irr().Trecho + "|" + r.Irr().EstacaoRio, "Itajaí-Açu|Baixo|100000.00");
    ASSERT_EQ(r.Irr().Restricoes.size(), 2u);
    EXPECT_EQ(r.Irr().Restricoes[0].Tipo, TTipoRestricao::DiqueDireito);
    EXPECT_EQ(r.Irr().Restricoes[0].Y, 0.25);
    EXPECT_EQ(r.Irr().Restricoes[1].Tipo, TTipoRestricao::InefetivaPermanente);
    EXPECT_EQ(r.Irr().Restricoes[1].XFim, 2);
    EXPECT_EQ(r.Irr().Restricoes[1].Y, -0.5);

    // A bank cleared since the last save is cleared in the file; one set reads back exactly. So are the river's data.
    w.Irr().Rio.clear();
    w.Irr().Restricoes.resize(1);
    w.Irr().MargemE.reset();
    w.Irr().MargemD = 1.0 / 3.0 + 6;
    w.Escrever(pasta / "p.svo", '.');
    ASSERT_TRUE(r.Ler(pasta / "p.svo"));
    EXPECT_EQ(r.Irr().Metodologia, 2);
    EXPECT_FALSE(r.Irr().MargemE.has_value());
    EXPECT_NEAR(*r.Irr().MargemD, 1.0 / 3.0 + 6, 1e-14);
    EXPECT_EQ(r.Irr().Rio, "");
    EXPECT_EQ(r.Irr().Trecho, "Baixo");
    EXPECT_EQ(r.Irr().Restricoes.size(), 1u);

    // A section of another version is not this format's: the banks stay unset.
    {
        TIniFile ini(pasta / "p.svo");
        ini.WriteString("SULVOIRREGULAR2", "Versao", "2");
        ini.UpdateFile();
    }
    ASSERT_TRUE(r.Ler(pasta / "p.svo"));
    EXPECT_FALSE(r.Irr().MargemD.has_value());
}

const std::string kIrregularCom = "[SULVOIRREGULAR]\r\nVersao=1\r\nQ=1,5\r\nRegime=Cr\xEDtico\r\n";

TEST(ArquivoProjeto, AMissingPointCoordinateReadsMinusOne) {
    PastaTemporaria pasta;
    GravarBytes(pasta / "p.svo", Projeto("Versao=1.0", kIrregularCom + "Incognita=1\r\nMetodologia=0\r\nNumPontos=3\r\n"
                                                                       "X1=0\r\nY1=0\r\nRug1=0\r\nX2=1\r\nRug2=0,02\r\n"
                                                                       "X3=2\r\nY3=0\r\nRug3=abc\r\n"));
    Workspace w;
    ASSERT_TRUE(w.Ler(pasta / "p.svo"));
    ASSERT_EQ(w.Irr().Pontos.size(), 3u);
    EXPECT_EQ(w.Irr().Pontos[1].X, 1);
    EXPECT_EQ(w.Irr().Pontos[1].Y, -1);
    EXPECT_EQ(w.Irr().Pontos[1].Rug, 0.02);
    EXPECT_EQ(w.Irr().Pontos[2].Rug, -1);
    EXPECT_EQ(w.Irr().Q, 1.5);
    EXPECT_EQ(w.Irr().Regime, "Crítico");
}

struct UnknownCase {
    int indSulvoReg;
    const char* secao; // the type's own section
    const char* extra; // keys before "Incognita" (the circle's D and T)
    int incognita;
    int esperada; // what the object holds afterwards (0 = the reset value when rejected)
};

class IncognitaTest : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(IncognitaTest, AnUnknownOutsideItsListKeepsTheResetValue) {
    const auto& c = GetParam();
    PastaTemporaria pasta;
    std::string regular = "[SULVO]\r\nVersao=1\r\nQ=2\r\n";
    if (c.indSulvoReg != 3)
        regular += "[SULVOR]\r\nVersao=1\r\nb=1\r\n";
    regular += std::string("[") + c.secao + "]\r\nVersao=1\r\n" + c.extra + "Incognita=" + std::to_string(c.incognita) +
               "\r\n";
    GravarBytes(pasta / "p.svo", Projeto("Versao=1.0\r\nIndSulvoReg=" + std::to_string(c.indSulvoReg), regular));
    Workspace w;
    ASSERT_TRUE(w.Ler(pasta / "p.svo"));
    switch (c.indSulvoReg) {
    case 0:
        EXPECT_EQ(w.Tri().Incognita, c.esperada);
        EXPECT_EQ(w.Tri().b, 1);
        break;
    case 1:
        EXPECT_EQ(w.Tra().Incognita, c.esperada);
        EXPECT_EQ(w.Tra().Q, 2);
        break;
    case 2:
        EXPECT_EQ(w.Ret().Incognita, c.esperada);
        break;
    case 3:
        EXPECT_EQ(w.Cir().Incognita, c.esperada);
        EXPECT_EQ(w.Cir().D, 1.2); // stored before the unknown is judged
        EXPECT_EQ(w.Cir().T, 0.5);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faixas, IncognitaTest,
    ::testing::Values(UnknownCase{0, "SULVOTRIANGULAR", "", 4, 4}, UnknownCase{0, "SULVOTRIANGULAR", "", 5, 0},
                      UnknownCase{1, "SULVOTRAPEZOIDAL", "", 5, 5}, UnknownCase{1, "SULVOTRAPEZOIDAL", "", 6, 0},
                      UnknownCase{1, "SULVOTRAPEZOIDAL", "", -1, 0}, UnknownCase{2, "SULVORETANGULAR", "", 4, 4},
                      UnknownCase{2, "SULVORETANGULAR", "", 5, 0},
                      UnknownCase{3, "SULVOCIRCULAR", "D=1,2\r\nT=0.5\r\n", 5, 5},
                      UnknownCase{3, "SULVOCIRCULAR", "D=1,2\r\nT=0.5\r\n", 6, 0},
                      UnknownCase{3, "SULVOCIRCULAR", "D=1,2\r\nT=0.5\r\n", 256, 0}));

TEST(ArquivoProjeto, AnIrregularMethodOutOfRangeKeepsTheUnknownAndThePoints) {
    PastaTemporaria pasta;
    GravarBytes(pasta / "p.svo", Projeto("Versao=1.0", kIrregularCom + "Incognita=2\r\nMetodologia=7\r\nNumPontos=2\r\n"
                                                                       "X1=0\r\nY1=0\r\nRug1=0\r\nX2=1\r\nY2=-1\r\n"
                                                                       "Rug2=0,02\r\n"));
    Workspace w;
    ASSERT_TRUE(w.Ler(pasta / "p.svo"));
    EXPECT_EQ(w.Irr().Incognita, 2);
    EXPECT_EQ(w.Irr().Metodologia, 0);
    EXPECT_EQ(w.Irr().Pontos.size(), 2u);

    // An unknown of 4 is rejected before the method is even read; the points still load.
    TIniFile ini(pasta / "p.svo");
    TSulvoIrregular irr;
    ini.WriteString("SULVOIRREGULAR", "Incognita", "4");
    ini.WriteString("SULVOIRREGULAR", "Metodologia", "1");
    EXPECT_FALSE(LerDoArquivo(irr, ini));
    EXPECT_EQ(irr.Incognita, 0);
    EXPECT_EQ(irr.Metodologia, 0);
    EXPECT_EQ(irr.Pontos.size(), 2u);
    EXPECT_EQ(irr.Q, 1.5);
}

TEST(ArquivoProjeto, AHugePointCountRejectsTheSectionWithoutBuildingThePoints) {
    PastaTemporaria pasta;
    GravarBytes(pasta / "p.svo", Projeto("Versao=1.0", "[IDENTIFICACAO]\r\nVersao=1\r\nNome=Dano\r\n" + kIrregularCom +
                                                           "Incognita=1\r\nMetodologia=1\r\nNumPontos=2000000000\r\n"
                                                           "X1=0\r\nY1=0\r\nRug1=0\r\n"));
    Workspace w;
    ASSERT_TRUE(w.Ler(pasta / "p.svo")); // the rest of the project still opens
    EXPECT_EQ(w.doc.ID.Nome, "Dano");
    EXPECT_TRUE(w.Irr().Pontos.empty());

    TIniFile ini(pasta / "p.svo");
    TSulvoIrregular irr;
    EXPECT_FALSE(LerDoArquivo(irr, ini));
    ini.WriteInteger("SULVOIRREGULAR", "NumPontos", kMaxPontos + 1);
    EXPECT_FALSE(LerDoArquivo(irr, ini));
    EXPECT_TRUE(irr.Pontos.empty());
    // A count within the limit but beyond the points present: the section is damaged and the whole open
    // is refused, naming the first point missing, instead of inventing 999 points at (-1, -1).
    ini.WriteInteger("SULVOIRREGULAR", "NumPontos", 1000);
    ini.UpdateFile();
    EXPECT_THROW(LerDoArquivo(irr, ini), ESecaoDanificada);
    try {
        w.Ler(pasta / "p.svo");
        ADD_FAILURE() << "a damaged section was read";
    } catch (const EArquivoProjeto& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível abrir o arquivo " + (pasta / "p.svo") +
                                             ". A seção SULVOIRREGULAR está danificada: \"NumPontos\" é 1000, mas "
                                             "falta a chave X2.");
    }
}

TEST(ArquivoProjeto, ARegularTypeIndexOutsideTheFourReadsNoRegularSection) {
    PastaTemporaria pasta;
    std::string secoes = "[SULVO]\r\nVersao=1\r\nQ=2\r\n[SULVOR]\r\nVersao=1\r\n[SULVOTRIANGULAR]\r\nVersao=1\r\n"
                         "Incognita=1\r\n";
    GravarBytes(pasta / "p.svo", Projeto("Versao=1.0\r\nIndSulvoReg=9\r\nIndIncognita=3", secoes));
    Workspace w;
    ASSERT_TRUE(w.Ler(pasta / "p.svo"));
    EXPECT_LT(w.doc.PrimeiroRegular(), 0); // no regular calculation, listed or kept aside
    EXPECT_FALSE(w.doc.RegularGuardada.has_value());
    EXPECT_EQ(w.doc.IndIncognita, 3);

    // The indices are bytes: 256 + 0 selects the triangle.
    GravarBytes(pasta / "p.svo", Projeto("Versao=1.0\r\nIndSulvoReg=256\r\nIndIncognita=0x101", secoes));
    ASSERT_TRUE(w.Ler(pasta / "p.svo"));
    EXPECT_EQ(w.TipoRegular(), TipoCalculo::Triangular);
    EXPECT_EQ(w.doc.IndIncognita, 1);
    EXPECT_EQ(w.Tri().Q, 2);
    EXPECT_EQ(w.Tri().Incognita, 1);
}

TEST(ArquivoProjeto, ABaseSectionWithAnotherVersionStopsTheDerivedReads) {
    PastaTemporaria pasta;
    GravarBytes(pasta / "p.svo",
                Projeto("Versao=1.0\r\nIndSulvoReg=1", "[IDENTIFICACAO]\r\nVersao=2\r\nNome=Outro\r\n"
                                                       "[SULVO]\r\nVersao=1\r\nQ=2\r\n[SULVOR]\r\nVersao=1.0\r\nb=4\r\n"
                                                       "[SULVOTRAPEZOIDAL]\r\nVersao=1\r\nIncognita=3\r\n"));
    Workspace w;
    ASSERT_TRUE(w.Ler(pasta / "p.svo"));
    EXPECT_EQ(w.Tra().Q, 2); // the base level was stored before the next one failed
    EXPECT_EQ(w.Tra().b, 0);
    EXPECT_EQ(w.Tra().Incognita, 0);
    EXPECT_EQ(w.doc.ID.Nome, "");
    EXPECT_EQ(w.doc.ID.Data, DataDeHoje('/'));
}

// The file, and the cause the message names.
class GravacaoRecusadaTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(GravacaoRecusadaTest, AFailedSaveRaisesTheUsersMessageAndLeavesTheFileAsItWas) {
    PastaTemporaria pasta;
    const std::string antes = DadoDeTeste("project/trapezoidal_ponto.svo");
    GravarBytes(pasta / "somente-leitura.svo", antes);
    ::chmod((pasta / "somente-leitura.svo").c_str(), 0444);
    GravarBytes(pasta / "arquivo", "x");
    std::string caminho = pasta / GetParam().first;
    Workspace w;
    w.Cir();
    try {
        w.Escrever(caminho, ',');
        ADD_FAILURE() << "saved into " << caminho;
    } catch (const EArquivoProjeto& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Não foi possível gravar o arquivo " + caminho + ": " + GetParam().second + ".");
    }
    EXPECT_EQ(LerBytes(pasta / "somente-leitura.svo"), antes);
}

INSTANTIATE_TEST_SUITE_P(Caminhos, GravacaoRecusadaTest,
                         ::testing::Values(std::pair{"somente-leitura.svo", "sem permissão"},
                                           std::pair{"falta/p.svo", "pasta ou arquivo inexistente"},
                                           std::pair{"arquivo/p.svo", "o caminho passa por algo que não é uma pasta"}));

// ---- Projects of many calculations ----

// The sections a copy that knows only the first format has names for.
const std::set<std::string> kSecoesOriginais = {"SULVO1",          "IDENTIFICACAO",   "SULVO",
                                                "SULVOR",          "SULVOTRIANGULAR", "SULVOTRAPEZOIDAL",
                                                "SULVORETANGULAR", "SULVOCIRCULAR",   "SULVOIRREGULAR"};

// The file as such a copy sees it: every other section left out.
std::string SoSecoesOriginais(const std::string& texto) {
    std::string saida;
    bool conhecida = false;
    std::istringstream linhas(texto);
    for (std::string linha; std::getline(linhas, linha);) {
        if (linha.rfind('[', 0) == 0)
            conhecida = kSecoesOriginais.count(linha.substr(1, linha.find(']') - 1)) > 0;
        if (conhecida)
            saida += linha + "\n";
    }
    return saida;
}

// Five calculations of every family, the first regular one (a pipe) behind the first irregular one, three of
// them calculated (the second river subdivided at its banks), the current one the fourth.
TProjeto CincoCalculos() {
    TProjeto p;
    p.ID = {"Drenagem", "Prefeitura", "Juazeiro", "BA", "Ana", "10/12/2026"};
    auto adicionar = [&](TipoCalculo tipo, const char* nome, const std::function<void(TCalculo&)>& dados) {
        const std::uint64_t id = p.Adicionar(tipo, nome);
        p.Alterar(id, "Dados", dados);
        return id;
    };
    const std::uint64_t rio = adicionar(TipoCalculo::Irregular, "Rio Norte", [](TCalculo& c) {
        TSulvoIrregular& s = *c.Irregular();
        s.Pontos = {{0, 0, 0}, {2, -2, 0.015}, {6, -2, 0.015}, {8, 0, 0.035}};
        c.LarguraSecao = 8;
        s.Q = 12, s.I = 0.001, s.Incognita = 1, s.Metodologia = 1;
    });
    const std::uint64_t bueiro = adicionar(TipoCalculo::Circular, "Bueiro", [](TCalculo& c) {
        auto& s = static_cast<TSulvoCircular&>(c.Secao());
        s.Q = 0.8, s.I = 0.005, s.n = 0.013, s.D = 1, s.Incognita = 1;
    });
    adicionar(TipoCalculo::Trapezoidal, "Canal", [](TCalculo& c) {
        auto& s = static_cast<TSulvoTrapezoidal&>(c.Secao());
        s.Q = 2.5, s.H = 0.8, s.I = 0.0005, s.n = 0.015, s.z = 1.5, s.f = 0.3, s.Comp = 100, s.Incognita = 5;
        s.FaixaN = {0.015, 0.013, 0.017};
        // Checked against a set of its own: the copy of its values travels with the project.
        TConjuntoCriterios daee;
        daee.Nome = "DAEE (cópia)";
        daee.Revestimentos = {{"Terra", 0.022, 0.018, 0.025, "Terra; retilíneo", {}, ""}};
        daee.Criterios = {
            {TTipoCriterio::VelocidadeMaxima, 1.5, 0, 0, 0, 0, 0, {"Terra"}, {}, {"DAEE", "IT", 2017, "", ""}, ""}};
        c.Regras = {daee, "Terra"};
    });
    const std::uint64_t sul = adicionar(TipoCalculo::Irregular, "Rio Sul", [](TCalculo& c) {
        TSulvoIrregular& s = *c.Irregular();
        s.Pontos = {{0, 0, 0}, {3, -1.5, 0.03}, {5, -2.5, 0.02}, {9, -1, 0.02}, {12, 0, 0.04}};
        c.LarguraSecao = 12;
        s.Q = 5, s.I = 0.0008, s.Incognita = 1, s.Metodologia = 2, s.MargemE = 3;
        s.Pontos[4].Revestimento = "Grama"; // the right overbank's n picked from a lining
    });
    adicionar(TipoCalculo::Triangular, "Sarjeta", [](TCalculo& c) {
        auto& s = static_cast<TSulvoTriangular&>(c.Secao());
        s.Q = 0.1, s.I = 0.01, s.n = 0.016, s.z = 12, s.Incognita = 1;
    });
    for (std::uint64_t id : {rio, bueiro, sul})
        p.Alterar(
            id, "Calcular", [](TCalculo& c) { c.Calculado = c.Secao().Calcular() && c.Secao().A > 0; }, false);
    p.Selecionar(sul);
    return p;
}

// irregular_anterior.svo was written by the previous version's own engine and project writer (before sections held
// ground above their lower end): four calculations of one compound river section, one per unknown, over the three
// methods, each calculated. It opens unchanged, every number as the file has it, and each calculation computes its
// numbers again; saved again, the first format's sections are the same bytes.
TEST(ProjetoAnterior, AProjectOfThePreviousVersionOpensUnchangedAndComputesEveryNumberAgain) {
    PastaTemporaria pasta;
    GravarBytes(pasta / "anterior.svo", DadoDeTeste("project/irregular_anterior.svo"));
    TProjeto p;
    bool leuCerto = false;
    LerArquivoProjeto(pasta / "anterior.svo", p, leuCerto);
    ASSERT_TRUE(leuCerto);
    ASSERT_EQ(p.Calculos().size(), 4u);
    TIniFile ini(pasta / "anterior.svo");
    ini.SetDecimalSeparator(',');
    const char* const prefixos[] = {"", "CALCULO2.", "CALCULO3.", "CALCULO4."};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string secao = std::string(prefixos[k]) + "SULVOIRREGULAR";
        SCOPED_TRACE(secao);
        const TSulvoIrregular& s = *p.Calculo(k).Irregular();
        auto guardado = [&](const char* chave) { return ini.ReadFloat(secao, chave, -99); };
        const std::pair<const char*, double> campos[] = {
            {"Q", s.Q}, {"H", s.H}, {"I", s.I},   {"n", s.n},   {"A", s.A},       {"P", s.P},
            {"V", s.V}, {"E", s.E}, {"Yc", s.Yc}, {"NF", s.NF}, {"Comp", s.Comp}, {"Vol_Terra", s.Vol_Terra}};
        for (const auto& [chave, valor] : campos)
            EXPECT_EQ(valor, guardado(chave)) << chave;
        EXPECT_EQ(s.Regime, "Subcrítico");
        EXPECT_EQ(s.Incognita, ini.ReadInteger(secao, "Incognita", -1));
        EXPECT_EQ(s.Metodologia, ini.ReadInteger(secao, "Metodologia", -1));
        ASSERT_EQ(s.Pontos.size(), 8u);
        for (std::size_t i = 0; i < s.Pontos.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(s.Pontos[i].X, ini.ReadFloat(secao, "X" + n, -99));
            EXPECT_EQ(s.Pontos[i].Y, ini.ReadFloat(secao, "Y" + n, -99));
            EXPECT_EQ(s.Pontos[i].Rug, ini.ReadFloat(secao, "Rug" + n, -99));
        }
        EXPECT_EQ(s.MargemE, k == 0 ? std::optional(10.0) : std::nullopt);
        TSulvoIrregular c = s;
        ASSERT_TRUE(c.Calcular());
        const double calculados[] = {c.Q, c.H, c.I, c.n, c.A, c.P, c.V, c.E, c.Yc, c.NF, c.Comp, c.Vol_Terra};
        // The file keeps the discharge of the final iterate, which comes back as the given one: the new solve lands
        // within the solvers' tolerance (1e-10 relative on the discharge) of the earlier one.
        for (std::size_t j = 0; j < std::size(campos); ++j)
            EXPECT_NEAR(calculados[j], campos[j].second, 1e-9 * std::fabs(campos[j].second)) << campos[j].first;
        EXPECT_EQ(c.Regime, s.Regime);
        if (k == 0) {
            EXPECT_NEAR(c.Alfa, ini.ReadFloat("SULVOIRREGULAR2", "Alfa", -99), 1e-9);
        }
    }
    EscreverArquivoProjeto(pasta / "de novo.svo", p, ',');
    const std::string escrito = LerBytes(pasta / "de novo.svo");
    EXPECT_EQ(SoSecoesOriginais(escrito), SoSecoesOriginais(DadoDeTeste("project/irregular_anterior.svo")));
    EXPECT_EQ(escrito.find("SULVOIRREGULARRIO"), std::string::npos);
}

// A ground line above its lower end (a levee) is one the first format cannot hold: its points go to a section an older
// copy ignores and keeps, and the first format's section holds none, so such a copy shows a section still to be drawn
// and never a misread one. After that copy's save the river section comes back; points it drew itself win.
TEST(ProjetoAnterior, ARiverSectionGoesWhereAnOlderCopyKeepsItAndNeverMisreadsIt) {
    PastaTemporaria pasta;
    TProjeto p;
    const std::uint64_t id = p.Adicionar(TipoCalculo::Irregular, "Rio com dique");
    const std::vector<TPontoSecao> rio = {{0, 0, 0}, {2, -2, 0.03}, {5, 1.5, 0.04}, {8, -3, 0.03}, {10, 0.6, 0.05}};
    p.Alterar(id, "Dados", [&](TCalculo& c) {
        c.Irregular()->Pontos = rio;
        c.Irregular()->H = 1;
        c.Irregular()->I = 0.001;
        c.LarguraSecao = 10;
    });
    EscreverArquivoProjeto(pasta / "rio.svo", p, ',');
    TProjeto lido;
    bool leuCerto = false;
    LerArquivoProjeto(pasta / "rio.svo", lido, leuCerto);
    ASSERT_TRUE(leuCerto);
    ASSERT_EQ(lido.Calculo(0).Irregular()->Pontos.size(), rio.size());
    for (std::size_t i = 0; i < rio.size(); ++i) {
        EXPECT_EQ(lido.Calculo(0).Irregular()->Pontos[i].X, rio[i].X);
        EXPECT_EQ(lido.Calculo(0).Irregular()->Pontos[i].Y, rio[i].Y);
        EXPECT_EQ(lido.Calculo(0).Irregular()->Pontos[i].Rug, rio[i].Rug);
    }

    // What an older copy reads: its own sections, a section without points.
    const std::string escrito = LerBytes(pasta / "rio.svo");
    GravarBytes(pasta / "original.svo", SoSecoesOriginais(escrito));
    {
        TIniFile ini(pasta / "original.svo");
        TSulvoIrregular antigo;
        ASSERT_TRUE(LerDoArquivo(antigo, ini));
        EXPECT_TRUE(antigo.Pontos.empty());
        EXPECT_EQ(ini.ReadInteger("SULVOIRREGULAR", "NumPontos", -1), 0);
    }
    // Its save rewrites the keys it knows and keeps the rest: the river section is read again.
    {
        TIniFile ini(pasta / "rio.svo");
        ini.WriteString("SULVOIRREGULAR", "Q", "0");
        ini.UpdateFile();
    }
    TProjeto deNovo;
    LerArquivoProjeto(pasta / "rio.svo", deNovo, leuCerto);
    EXPECT_EQ(deNovo.Calculo(0).Irregular()->Pontos.size(), rio.size());
    // Points that copy drew win over the kept river section.
    {
        TIniFile ini(pasta / "rio.svo");
        ini.WriteString("SULVOIRREGULAR", "NumPontos", "2");
        for (const char* k : {"X1", "Y1", "Rug1", "Y2", "Rug2"})
            ini.WriteString("SULVOIRREGULAR", k, "0");
        ini.WriteString("SULVOIRREGULAR", "X2", "4");
        ini.UpdateFile();
    }
    TProjeto desenhado;
    LerArquivoProjeto(pasta / "rio.svo", desenhado, leuCerto);
    EXPECT_EQ(desenhado.Calculo(0).Irregular()->Pontos.size(), 2u);
}

TEST(ProjetoDeVariosCalculos, ACopyThatKnowsOnlyTheFirstFormatFindsTheFirstRegularAndIrregularCalculationsIntact) {
    PastaTemporaria pasta;
    const TProjeto p = CincoCalculos();
    const TCalculo& rio = p.Calculo(0);
    const TCalculo& bueiro = p.Calculo(1);
    ASSERT_TRUE(rio.Calculado && bueiro.Calculado && p.Calculo(3).Calculado);
    ASSERT_NE(p.Calculo(3).Irregular()->Alfa, 1);
    ASSERT_GT(rio.Irregular()->S, 0);
    ASSERT_LT(rio.Irregular()->S, rio.LarguraSecao); // the water is narrower than the section
    EscreverArquivoProjeto(pasta / "p.svo", p, ',');
    const std::string escrito = LerBytes(pasta / "p.svo");

    // Read with the first format's readers from the first format's sections alone.
    GravarBytes(pasta / "original.svo", SoSecoesOriginais(escrito));
    TIniFile ini(pasta / "original.svo");
    EXPECT_EQ(ini.ReadString("SULVO1", "Versao", ""), "1.0");
    EXPECT_EQ(ini.ReadInteger("SULVO1", "IndSulvoReg", -1), kCircular);
    TIDProjeto id;
    ASSERT_TRUE(LerDoArquivo(id, ini));
    EXPECT_EQ(id.Nome, "Drenagem");
    TSulvoCircular circular;
    ASSERT_TRUE(LerDoArquivo(circular, ini));
    TCalculo lidoRegular(TipoCalculo::Circular, bueiro.Nome);
    static_cast<TSulvoCircular&>(lidoRegular.Secao()) = circular;
    lidoRegular.Calculado = true;
    EXPECT_EQ(RetratoCalculo(lidoRegular), RetratoCalculo(bueiro));
    TSulvoIrregular irregular;
    ASSERT_TRUE(LerDoArquivo(irregular, ini));
    // The first format's S is the width typed for the section; the rest is the calculation as it was.
    EXPECT_EQ(irregular.S, 8);
    TCalculo lidoIrregular(TipoCalculo::Irregular, rio.Nome);
    *lidoIrregular.Irregular() = irregular;
    lidoIrregular.Irregular()->S = rio.Irregular()->S;
    lidoIrregular.LarguraSecao = 8;
    lidoIrregular.Calculado = true;
    EXPECT_EQ(RetratoCalculo(lidoIrregular), RetratoCalculo(rio));

    // Reopened, the project is the one saved, and saved again it is the same file.
    TProjeto lido;
    bool leuCerto = false;
    LerArquivoProjeto(pasta / "p.svo", lido, leuCerto);
    ASSERT_TRUE(leuCerto);
    ASSERT_EQ(lido.Tamanho(), 5u);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(RetratoCalculo(lido.Calculo(k)), RetratoCalculo(p.Calculo(k))) << k;
    EXPECT_EQ(lido.Atual()->Nome, "Rio Sul");
    EXPECT_FALSE(lido.Alterado());
    EscreverArquivoProjeto(pasta / "p.svo", lido, ',');
    EXPECT_EQ(LerBytes(pasta / "p.svo"), escrito);

    // Such a copy changes the pipe's discharge and saves, rewriting only the keys it knows: the other
    // calculations are kept, the pipe has the new discharge.
    {
        TIniFile antigo(pasta / "p.svo");
        antigo.WriteFloat("SULVO", "Q", 0.9);
        antigo.UpdateFile();
    }
    TProjeto depois;
    LerArquivoProjeto(pasta / "p.svo", depois, leuCerto);
    ASSERT_EQ(depois.Tamanho(), 5u);
    EXPECT_EQ(depois.Calculo(1).Secao().Q, 0.9);
    for (std::size_t k : {0u, 2u, 3u, 4u})
        EXPECT_EQ(RetratoCalculo(depois.Calculo(k)), RetratoCalculo(p.Calculo(k))) << k;

    // Rules dropped since the last save are dropped in the file: the canal is no longer checked.
    depois.Alterar(depois.Calculo(2).Id(), "Critérios", [](TCalculo& c) { c.Regras = {}; });
    ASSERT_TRUE(depois.Calculo(2).Regras.Vazias());
    EscreverArquivoProjeto(pasta / "p.svo", depois, ',');
    TProjeto semRegras;
    LerArquivoProjeto(pasta / "p.svo", semRegras, leuCerto);
    EXPECT_TRUE(semRegras.Calculo(2).Regras.Vazias());
    EXPECT_EQ(semRegras.Calculo(3).Irregular()->Pontos[4].Revestimento, "Grama");
}

// The project files of the first format, and one with an irregular problem calculated, read into the document and
// written back untouched: not a byte differs, and nothing of the new sections appears.
struct ArquivoOriginal {
    const char* nome;
    char separador;
};

class ArquivoOriginalTest : public ::testing::TestWithParam<ArquivoOriginal> {};

TEST_P(ArquivoOriginalTest, AnUnchangedFileOfTheFirstFormatIsWrittenByteIdentically) {
    PastaTemporaria pasta;
    std::string original;
    if (std::string(GetParam().nome) == "irregular calculado") {
        // As the first format saves a calculated river section: S the section's width, the results beside it.
        Workspace w;
        Preencher(w);
        w.Irr().A = 5, w.Irr().P = 6.83, w.Irr().V = 2.47, w.Irr().NF = 0.86, w.Irr().Regime = "Subcrítico";
        w.Irr().Metodologia = 2, w.Irr().MargemE = 2;
        w.Escrever(pasta / "gerado.svo", GetParam().separador);
        original = LerBytes(pasta / "gerado.svo");
        ASSERT_NE(original.find("[SULVOIRREGULAR2]"), std::string::npos);
        ASSERT_EQ(original.find("[SULVOCALCULOS]"), std::string::npos); // two problems say no more than the list
        ASSERT_EQ(original.find("LarguraAgua"), std::string::npos);
    } else {
        original = DadoDeTeste(std::string("project/") + GetParam().nome);
    }
    GravarBytes(pasta / "p.svo", original);
    TProjeto p;
    bool leuCerto = false;
    LerArquivoProjeto(pasta / "p.svo", p, leuCerto);
    ASSERT_TRUE(leuCerto);
    EXPECT_FALSE(p.Alterado());
    if (const int i = p.Primeiro(TipoCalculo::Irregular); i >= 0 && p.Calculo(std::size_t(i)).Calculado) {
        // Without a key for it, the water's top width is the survey's at the depth: 1 m above the bed of a
        // trapezoid 4 m wide with 1:1 sides.
        EXPECT_EQ(p.Calculo(std::size_t(i)).Irregular()->S, 6);
        EXPECT_EQ(p.Calculo(std::size_t(i)).LarguraSecao, 8);
    }
    EscreverArquivoProjeto(pasta / "p.svo", p, GetParam().separador);
    EXPECT_EQ(LerBytes(pasta / "p.svo"), original);
}

INSTANTIATE_TEST_SUITE_P(Arquivos, ArquivoOriginalTest,
                         ::testing::Values(ArquivoOriginal{"novo.svo", ','},
                                           ArquivoOriginal{"trapezoidal_virgula.svo", ','},
                                           ArquivoOriginal{"trapezoidal_ponto.svo", '.'},
                                           ArquivoOriginal{"irregular calculado", ','}),
                         [](const auto& info) {
                             std::string nome = info.param.nome;
                             std::replace_if(
                                 nome.begin(), nome.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return nome;
                         });

} // namespace
