// A project's whole life in the main window: entered, calculated, saved, reopened in the next run, and
// the ways an open or a save can fail.
#include "tests/support/ProjetoTeste.h"
#include "tests/ui/Filhos.h"
#include "tests/ui/ciclo/CicloComum.h"

#include "common/NumberFormat.h"
#include "criterios/Criterios.h"
#include "project/IniFile.h"
#include "report/URelatorio.h"
#include "roughness/FRugosidade.h"
#include "ui/irregular/GraficoCurva.h"
#include "ui/irregular/GraficoIrregular.h"
#include "ui/regular/GraficoRegular.h"
#include "ui/relatorio/FRelatorio.h"
#include "ui/verificacao/PainelVerificacao.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>

#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

using namespace sulvo;
using namespace sulvo::testing;
using namespace Qt::StringLiterals;

namespace {

// Everything the pages show of a project: the fields as text, the selectors, the section and the charts.
struct Tela {
    QStringList vazios;    // names of the empty numeric fields
    QList<double> valores; // value of every numeric field
    QList<int> listas;
    QList<QPointF> secao, agua, curvaDividida, curvaConvencional;
    SeriePontos contorno, aguaRegular;
    std::vector<TPontoSecao> pontos;
};

QList<QPointF> Pontos(const QLineSeries* s) {
    return s->points();
}

// The section of the project's first calculation of the type.
template <class T = TSulvo> T& Secao(TFPrincipal& j, TipoCalculo tipo) {
    const int i = j.Projeto.Primeiro(tipo);
    if (i < 0)
        throw std::logic_error("sem cálculo do tipo");
    return static_cast<T&>(SemHistoricoNa(j.Projeto, static_cast<std::size_t>(i)).Secao());
}
TSulvoIrregular& Irregular(TFPrincipal& j) {
    return Secao<TSulvoIrregular>(j, TipoCalculo::Irregular);
}

Tela Capturar(TFPrincipal& j) {
    TPaginaRegular& r = *Filho<TPaginaRegular>(j, "PaginaRegular");
    TPaginaIrregular& i = *Filho<TPaginaIrregular>(j, "PaginaIrregular");
    Tela t;
    for (TEditNumero* c :
         {Filho<TEditNumero>(r, "EdVazao"), Filho<TEditNumero>(r, "EdProfundidade"),
          Filho<TEditNumero>(r, "EdDeclividade"), Filho<TEditNumero>(r, "EdRugosidade"),
          Filho<TEditNumero>(r, "EdDiametro"), Filho<TEditNumero>(r, "EdProDi"), Filho<TEditNumero>(r, "EdFolga"),
          Filho<TEditNumero>(r, "EdComprimento"), Filho<TEditNumero>(r, "EdTalude"), Filho<TEditNumero>(r, "EdLargura"),
          Filho<TEditNumero>(i, "EdIVazao"), Filho<TEditNumero>(i, "EdISuperficie"), Filho<TEditNumero>(i, "EdIAltura"),
          Filho<TEditNumero>(i, "EdIDeclividade"), Filho<TEditNumero>(i, "EdIComprimento"),
          Filho<TEditNumero>(i, "EdIRugosidade")}) {
        if (c->text().isEmpty())
            t.vazios << c->objectName();
        t.valores << c->Valor();
    }
    t.listas = {Filho<QComboBox>(r, "CBTipoSulvo")->currentIndex(), Filho<QComboBox>(r, "CbIncognita")->currentIndex(),
                Filho<QComboBox>(i, "CbIncognitaIrregular")->currentIndex(),
                Filho<QComboBox>(i, "CBMetodologia")->currentIndex()};
    t.secao = Filho<TGraficoSecaoIrregular>(i, "IrregularChart1")->PontosSecao();
    t.agua = Filho<TGraficoSecaoIrregular>(i, "IrregularChart1")->PontosAgua();
    t.curvaDividida = Pontos(Filho<TGraficoVazaoProfundidade>(i, "IrregularChart2")->IrregularSeries4);
    t.curvaConvencional = Pontos(Filho<TGraficoVazaoProfundidade>(i, "IrregularChart2")->IrregularSeries5);
    const int tipo = r.TipoSelecionado();
    static const char* const kContorno[] = {"STri1", "STra1", "SRet1", "SCir1"};
    static const char* const kAgua[] = {"STri2", "STra2", "SRet2", "SCir2"};
    t.contorno = r.GraficoRegular()->Secao(tipo)->Pontos(QLatin1String(kContorno[tipo]));
    t.aguaRegular = r.GraficoRegular()->Secao(tipo)->Pontos(QLatin1String(kAgua[tipo]));
    // The page keeps no section of its own: it shows the project's.
    const int irregular = j.Projeto.Primeiro(TipoCalculo::Irregular);
    if (irregular >= 0)
        t.pontos = j.Projeto.Calculo(static_cast<std::size_t>(irregular)).Irregular()->Pontos;
    return t;
}

QStringList Resultados(TFPrincipal& j) {
    TPaginaRegular& r = *Filho<TPaginaRegular>(j, "PaginaRegular");
    TPaginaIrregular& i = *Filho<TPaginaIrregular>(j, "PaginaIrregular");
    QStringList t;
    for (QLineEdit* e :
         {Filho<QLineEdit>(r, "EdArea"), Filho<QLineEdit>(r, "EdPerimetro"), Filho<QLineEdit>(r, "EdSuperficie"),
          Filho<QLineEdit>(r, "EdProfCrit"), Filho<QLineEdit>(r, "EdNFroud"), Filho<QLineEdit>(r, "EdRegime"),
          Filho<QLineEdit>(r, "EdVelocidade"), Filho<QLineEdit>(r, "EdEnergia"), Filho<QLineEdit>(r, "EdMovTerra")})
        t << e->text();
    for (QLabel* e : {Filho<QLabel>(i, "EdIArea"), Filho<QLabel>(i, "EdIPerimetro"), Filho<QLabel>(i, "EdIProfCrit"),
                      Filho<QLabel>(i, "EdINFroud"), Filho<QLabel>(i, "EdIRegime"), Filho<QLabel>(i, "EdIVelocidade"),
                      Filho<QLabel>(i, "EdIEnergia"), Filho<QLabel>(i, "EdIMovTerra")})
        t << e->text();
    return t;
}

bool Proximas(const SeriePontos& a, const SeriePontos& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::abs(a[k].x - b[k].x) > 1e-9 || std::abs(a[k].y - b[k].y) > 1e-9)
            return false;
    return true;
}

bool Proximas(const QList<QPointF>& a, const QList<QPointF>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (std::abs(a[k].x() - b[k].x()) > 1e-9 || std::abs(a[k].y() - b[k].y()) > 1e-9)
            return false;
    return true;
}

bool Proximos(const QList<double>& a, const QList<double>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (std::abs(a[k] - b[k]) > 1e-12 * std::max(1.0, std::abs(b[k])))
            return false;
    return true;
}

void Gravar(const std::string& caminho, const QByteArray& conteudo) {
    QFile f(QString::fromStdString(caminho));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// Q = A R^(2/3) I^(1/2) / n of a trapezoid, computed here from its dimensions.
double ManningTrapezio(double b, double z, double H, double I, double n) {
    const double A = (b + z * H) * H;
    const double P = b + 2 * H * std::sqrt(1 + z * z);
    return A * std::pow(A / P, 2.0 / 3.0) * std::sqrt(I) / n;
}

} // namespace

class CicloProjetoTest : public QObject {
    Q_OBJECT

    // The worked trapezoid (unknown: the normal depth) and a surveyed section with two roughness values
    // (unknown: the discharge, by divided section).
    static void EntrarProjeto(AmbienteJanela& a) {
        a.NovoProjeto(u"Canal Norte"_s);
        Filho<QAction>(a.J(), "Trapezoidais1")->trigger();
        Escolher(Filho<QComboBox>(a.R(), "CbIncognita"), 1);
        Digitar(Filho<TEditNumero>(a.R(), "EdVazao"), u"1,5"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdDeclividade"), u"0,001"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdRugosidade"), u"0,015"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdTalude"), u"1,5"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdLargura"), u"1"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdComprimento"), u"100"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdFolga"), u"0,2"_s);
        Filho<QPushButton>(a.R(), "BCalcular")->click();

        Filho<QAction>(a.J(), "TBIre")->trigger();
        a.Largura(u"10"_s);
        a.Ponto(u"3"_s, u"1,2"_s);
        a.Ponto(u"7"_s, u"1"_s);
        a.Rugosidade(0, -1, 0.025);
        a.Rugosidade(0, 0, 0.035);
        Escolher(Filho<QComboBox>(a.I(), "CBMetodologia"), 1);
        Digitar(Filho<TEditNumero>(a.I(), "EdIAltura"), u"0,8"_s);
        a.I().EdIAlturaExit(); // leaving the field raises the water
        Digitar(Filho<TEditNumero>(a.I(), "EdIDeclividade"), u"0,0005"_s);
        Digitar(Filho<TEditNumero>(a.I(), "EdIComprimento"), u"50"_s);
        Filho<QPushButton>(a.I(), "BtICalcular")->click();
    }

    static void VerificarSemProjeto(TFPrincipal& j) {
        QCOMPARE(j.windowTitle(), u"Sulvo"_s);
        QCOMPARE(Filho<QStackedWidget>(j, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaInicial));
        for (QAction* a :
             {Filho<QAction>(j, "Salvar1"), Filho<QAction>(j, "SalvarComo1"), Filho<QAction>(j, "Fechar"),
              Filho<QAction>(j, "IdentificaodoProjeto1"), Filho<QMenu>(j, "TipodeCanais1")->menuAction(),
              Filho<QAction>(j, "TBSalvar"), Filho<QAction>(j, "TBFechar"), Filho<QAction>(j, "IdentificacaoProjeto"),
              Filho<QAction>(j, "TBTri"), Filho<QAction>(j, "TBTra"), Filho<QAction>(j, "TBRet"),
              Filho<QAction>(j, "TBCir"), Filho<QAction>(j, "TBIre")})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(!Filho<TPaginaRegular>(j, "PaginaRegular")->isEnabled());
        QVERIFY(!Filho<TPaginaIrregular>(j, "PaginaIrregular")->isEnabled());
    }

    // Nothing of a former project on either page, nor in the models.
    static void VerificarVazio(TFPrincipal& j) {
        const Tela t = Capturar(j);
        QCOMPARE(t.vazios.size(), t.valores.size());
        QVERIFY(t.secao.isEmpty() && t.agua.isEmpty() && t.curvaDividida.isEmpty() && t.contorno.empty());
        QVERIFY(Filho<TPaginaIrregular>(j, "PaginaIrregular")->Secao().Pontos.empty());
        QCOMPARE(j.Projeto.Tamanho(), std::size_t(0));
        QCOMPARE(j.IDProjeto.Nome, std::string());
        for (const QString& r : Resultados(j))
            QVERIFY(r.isEmpty());
    }

private slots:
    void initTestCase() { TEditNumero::DefinirSeparadores(u',', u'.'); }

    void projetoSobreviveAoReinicio() {
        AmbienteJanela a;
        a.Abrir();
        EntrarProjeto(a);
        const double H = Secao(a.J(), TipoCalculo::Trapezoidal).H;
        QVERIFY(H > 0);
        // The depth solves Manning's equation to within the solver's step of 0.1 mm.
        QVERIFY(ManningTrapezio(1, 1.5, H - 1e-4, 0.001, 0.015) < 1.5);
        QVERIFY(ManningTrapezio(1, 1.5, H + 1e-4, 0.001, 0.015) > 1.5);
        QVERIFY(Irregular(a.J()).Q > 0);
        // Each calculation keeps its own results and report: the irregular work left the trapezoid's alone.
        QVERIFY(Filho<QPushButton>(a.R(), "BtRelatorio")->isEnabled() &&
                Filho<QPushButton>(a.I(), "BtIRelatorio")->isEnabled());
        QVERIFY(a.J().Projeto.Calculo(0).Calculado && a.J().Projeto.Calculo(1).Calculado);
        const Tela antes = Capturar(a.J());
        const QStringList resultados = Resultados(a.J());
        QVERIFY(!antes.curvaDividida.isEmpty() && !antes.contorno.empty());
        QVERIFY(Proximas(antes.agua, QList<QPointF>{{0, -0.4}, {10, -0.4}}));
        QVERIFY(antes.pontos.size() == 4 && antes.pontos[1].Rug != antes.pontos[2].Rug);

        const std::string arquivo = a.Arquivo("ciclo.svo");
        a.dialogos.Salvar(arquivo);
        Filho<QAction>(a.J(), "TBSalvar")->trigger();
        QVERIFY(!a.J().GerenteSys1.Alterado());
        QVERIFY(a.J().close()); // nothing changed since the save: no question

        TFPrincipal& j = a.Abrir();
        QCOMPARE(Filho<QAction>(j, "proj1")->text(), u"&1/ ciclo.svo"_s);
        Filho<QAction>(j, "proj1")->trigger();
        QCOMPARE(j.windowTitle(), u"Sulvo ('ciclo.svo')"_s);
        QCOMPARE(Filho<QStackedWidget>(j, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaRegulares));
        QVERIFY(!j.GerenteSys1.Alterado());
        QCOMPARE(j.IDProjeto.Nome, std::string("Canal Norte"));
        // Both calculations were saved calculated: they are calculated again, without a box, and their reports
        // are there as after "Calcular". The list shows both; each page shows its calculation when chosen.
        QCOMPARE(j.Projeto.Tamanho(), std::size_t(2));
        Filho<QAction>(j, "TBIre")->trigger();
        Filho<QAction>(j, "TBTra")->trigger();
        QVERIFY(!j.GerenteSys1.Alterado());
        QVERIFY(Filho<QPushButton>(a.R(), "BtRelatorio")->isEnabled() &&
                Filho<QPushButton>(a.I(), "BtIRelatorio")->isEnabled());
        QCOMPARE(Resultados(j), resultados);
        QVERIFY(Proximas(Capturar(j).curvaConvencional, antes.curvaConvencional));
        QVERIFY(Filho<TEditNumero>(a.R(), "EdProfundidade")->isReadOnly()); // still the unknown
        QVERIFY(Filho<QPushButton>(a.I(), "BtICalcular")->isEnabled() &&
                Filho<QPushButton>(a.I(), "BtInserirPonto")->isEnabled());

        const Tela depois = Capturar(j);
        QCOMPARE(depois.vazios, antes.vazios);
        QVERIFY(Proximos(depois.valores, antes.valores)); // the file keeps 15 significant digits
        QCOMPARE(depois.listas, antes.listas);
        QVERIFY(Proximas(depois.contorno, antes.contorno));
        QVERIFY(Proximas(depois.aguaRegular, antes.aguaRegular));
        QCOMPARE(depois.secao, antes.secao);
        QVERIFY(Proximas(depois.agua, antes.agua));
        QCOMPARE(depois.pontos.size(), antes.pontos.size());
        for (std::size_t k = 0; k < antes.pontos.size(); ++k) {
            QCOMPARE(depois.pontos[k].X, antes.pontos[k].X);
            QCOMPARE(depois.pontos[k].Y, antes.pontos[k].Y);
            QCOMPARE(depois.pontos[k].Rug, antes.pontos[k].Rug);
        }
        QVERIFY(Proximas(depois.curvaDividida, antes.curvaDividida));

        // Both pages calculate the same again: a calculation that finds the same results changes nothing.
        Filho<QPushButton>(a.R(), "BCalcular")->click();
        Filho<QAction>(j, "TBIre")->trigger();
        Filho<QPushButton>(a.I(), "BtICalcular")->click();
        QCOMPARE(Resultados(j), resultados);
        QVERIFY(Proximas(Capturar(j).curvaDividida, antes.curvaDividida));
        QVERIFY(Proximas(Capturar(j).curvaConvencional, antes.curvaConvencional));
        QVERIFY(!j.GerenteSys1.Alterado());
        QVERIFY(j.close());
    }

    // A trapezoid, then a pipe from the type menu, then the trapezoid again: neither takes a value of the other, each
    // keeps its results, and both come back from the file exactly as computed. The irregular calculation's report
    // gives the water's top width, after reopening as after "Calcular", never the section's width.
    void calculosNaoSeMisturam() {
        AmbienteJanela a;
        a.Abrir();
        EntrarProjeto(a); // the trapezoid and the river
        TFPrincipal& j = a.J();
        Filho<QAction>(j, "Circulares1")->trigger();
        QVERIFY(Filho<TEditNumero>(a.R(), "EdVazao")->text().isEmpty()); // a new pipe: nothing of the trapezoid
        QCOMPARE(Filho<QComboBox>(a.R(), "CBTipoSulvo")->currentIndex(), 3);
        Escolher(Filho<QComboBox>(a.R(), "CbIncognita"), 1);
        Digitar(Filho<TEditNumero>(a.R(), "EdVazao"), u"0,8"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdDeclividade"), u"0,005"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdRugosidade"), u"0,013"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdDiametro"), u"1"_s);
        Filho<QPushButton>(a.R(), "BCalcular")->click();
        const double hTubo = Secao(j, TipoCalculo::Circular).H;
        QVERIFY(hTubo > 0 && hTubo < 1);
        const QStringList resultadosTubo = Resultados(j).mid(0, 9);

        Filho<QAction>(j, "Trapezoidais1")->trigger();
        QCOMPARE(Filho<QComboBox>(a.R(), "CBTipoSulvo")->currentIndex(), 1);
        QCOMPARE(Filho<TEditNumero>(a.R(), "EdVazao")->Valor(), 1.5);
        QCOMPARE(Filho<TEditNumero>(a.R(), "EdRugosidade")->Valor(), 0.015);
        QCOMPARE(Filho<TEditNumero>(a.R(), "EdDeclividade")->Valor(), 0.001);
        const TSulvoTrapezoidal trapezio = Secao<TSulvoTrapezoidal>(j, TipoCalculo::Trapezoidal);
        QCOMPARE(trapezio.Q, 1.5);
        QVERIFY(trapezio.H > 0.5 && !Filho<QLineEdit>(a.R(), "EdArea")->text().isEmpty());
        const QStringList resultadosTrapezio = Resultados(j).mid(0, 9);
        const TSulvoIrregular rio = Irregular(j);
        QVERIFY(rio.S > 0 && rio.S < 10); // the water's top width, inside the 10 m section

        const std::string arquivo = a.Arquivo("dois.svo");
        a.dialogos.Salvar(arquivo);
        Filho<QAction>(j, "SalvarComo1")->trigger();
        QVERIFY(j.close());

        TFPrincipal& k = a.Abrir();
        Filho<QAction>(k, "proj1")->trigger();
        QCOMPARE(k.Projeto.Tamanho(), std::size_t(3));
        QVERIFY(!k.GerenteSys1.Alterado());
        for (std::size_t c = 0; c < k.Projeto.Tamanho(); ++c)
            QVERIFY(k.Projeto.Calculo(c).Calculado);
        Filho<QAction>(k, "Trapezoidais1")->trigger();
        QCOMPARE(Resultados(k).mid(0, 9), resultadosTrapezio);
        QCOMPARE(Secao(k, TipoCalculo::Trapezoidal).H, trapezio.H);
        Filho<QAction>(k, "Circulares1")->trigger();
        QCOMPARE(Resultados(k).mid(0, 9), resultadosTubo);
        QCOMPARE(Secao(k, TipoCalculo::Circular).H, hTubo);
        QCOMPARE(Filho<TEditNumero>(a.R(), "EdVazao")->Valor(), 0.8);

        Filho<QAction>(k, "TBIre")->trigger();
        QCOMPARE(Filho<TEditNumero>(a.I(), "EdISuperficie")->Valor(), 10.0);
        for (int vez = 0; vez < 2; ++vez) {
            const TSulvoIrregular& s = Irregular(k);
            QCOMPARE(s.S, rio.S);
            const std::string texto = GerarRelatorioIrregular(
                                          s, "Vazão", "Fatias verticais em cada ponto", k.IDProjeto,
                                          [] {
                                              return TImagemGrafico{100, 100};
                                          },
                                          OpcoesRelatorio{})
                                          .Texto;
            // The row of the top width gives the water's, with two decimals, not the section's 10 m.
            const std::size_t linha = texto.find("Largura da Superf");
            QVERIFY(linha != std::string::npos);
            const std::string celula = texto.substr(linha, texto.find("</TR>", linha) - linha);
            QVERIFY2(celula.find(FormatarFixo(rio.S, 2, ',')) != std::string::npos ||
                         celula.find(FormatarFixo(rio.S, 2, '.')) != std::string::npos,
                     celula.c_str());
            QVERIFY(celula.find("10,00") == std::string::npos && celula.find("10.00") == std::string::npos);
            Filho<QPushButton>(a.I(), "BtICalcular")->click(); // and once more after "Calcular"
        }
        QVERIFY(!k.GerenteSys1.Alterado());
    }

    // A river solved for the depth with the discharge given: its results, water-surface elevation and flow split
    // stay across a switch of calculation, a save, a DXF export and a reopen, none of which is a step, and the
    // discharge kept is the one typed. Leaving the discharge's field with another value clears them all, the water
    // line too.
    void rioGuardaSeusResultados() {
        AmbienteJanela a;
        TFPrincipal& j = a.Abrir();
        a.NovoProjeto(u"Rio"_s);
        Filho<QAction>(j, "Trapezoidais1")->trigger();
        Filho<QAction>(j, "TBIre")->trigger();
        a.Largura(u"7"_s);
        a.dialogos.Abrir(std::string(SULVO_TEST_DATA) + "/irregular/levantamento_cotas.csv");
        a.dialogos.EsperarMensagem(std::nullopt); // the survey is cut at its lower bank
        Filho<QPushButton>(a.I(), "BtImportarPontos")->click();
        Escolher(Filho<QComboBox>(a.I(), "CbIncognitaIrregular"), 1);
        Escolher(Filho<QComboBox>(a.I(), "CBMetodologia"), 2);
        for (auto [campo, estaca] : {std::pair{"EdMargemE", u"2"_s}, std::pair{"EdMargemD", u"6"_s}}) {
            Digitar(Filho<TEditNumero>(a.I(), campo), estaca);
            emit Filho<TEditNumero>(a.I(), campo)->OnExit();
        }
        Digitar(Filho<TEditNumero>(a.I(), "EdIVazao"), u"4"_s);
        Digitar(Filho<TEditNumero>(a.I(), "EdIDeclividade"), u"0,001"_s);
        Digitar(Filho<TEditNumero>(a.I(), "EdIComprimento"), u"100"_s);
        Filho<QPushButton>(a.I(), "BtICalcular")->click();
        QCOMPARE(Irregular(j).Q, 4.0); // the discharge given, not the one the search stopped at
        const QStringList resultados = Resultados(j).mid(9);
        const QString notas = Filho<QLabel>(a.I(), "LabelRio")->text();
        const QList<QPointF> agua = Capturar(j).agua;
        QVERIFY(!resultados[0].isEmpty() && !agua.isEmpty());
        QVERIFY(notas.contains(u"Cota da superfície da água"_s) && notas.contains(u"Subdivisão"_s));
        const std::size_t passos = j.Projeto.Historico().Passos();
        QCOMPARE(j.Projeto.TextoDesfazer(), std::string("Calcular"));
        const auto mantidos = [&](TFPrincipal& k, std::size_t passosAgora) {
            QCOMPARE(Resultados(k).mid(9), resultados);
            QCOMPARE(Filho<QLabel>(a.I(), "LabelRio")->text(), notas);
            QVERIFY(Proximas(Capturar(k).agua, agua));
            QCOMPARE(Filho<TEditNumero>(a.I(), "EdIVazao")->text(), u"4,00"_s);
            QVERIFY(Irregular(k).Q == 4.0 &&
                    k.Projeto.Calculo(std::size_t(k.Projeto.Primeiro(TipoCalculo::Irregular))).Calculado);
            QCOMPARE(k.Projeto.Historico().Passos(), passosAgora);
        };

        Filho<QAction>(j, "Trapezoidais1")->trigger();
        Filho<QAction>(j, "TBIre")->trigger();
        mantidos(j, passos);
        a.dialogos.Salvar(a.Arquivo("rio.svo"));
        Filho<QAction>(j, "SalvarComo1")->trigger();
        mantidos(j, passos);
        QCOMPARE(j.Projeto.TextoDesfazer(), std::string("Calcular"));
        a.dialogos.Salvar(a.Arquivo("rio.dxf"));
        Filho<QAction>(j, "ExportarDxf1")->trigger(); // no "Calcule uma seção antes de exportar."
        QVERIFY(QFile::exists(QString::fromStdString(a.Arquivo("rio.dxf"))));
        mantidos(j, passos);
        QVERIFY(!j.GerenteSys1.Alterado());
        QVERIFY(j.close());

        TFPrincipal& k = a.Abrir();
        Filho<QAction>(k, "proj1")->trigger();
        Filho<QAction>(k, "TBIre")->trigger();
        mantidos(k, 0);

        Digitar(Filho<TEditNumero>(a.I(), "EdIVazao"), u"5"_s);
        emit Filho<TEditNumero>(a.I(), "EdIVazao")->OnExit();
        QCOMPARE(k.Projeto.TextoDesfazer(), std::string("Alterar Vazão"));
        for (const QString& r : Resultados(k).mid(9))
            QVERIFY(r.isEmpty());
        QVERIFY(Filho<QLabel>(a.I(), "LabelRio")->text().isEmpty());
        QVERIFY(Capturar(k).agua.isEmpty());
        QVERIFY(Filho<TEditNumero>(a.I(), "EdIAltura")->text().isEmpty()); // the depth solved for 4 m³/s
        QVERIFY(Capturar(k).curvaDividida.isEmpty());
    }

    // Edits on both pages, all undone from the Edit menu (the caption loses its mark), all redone, saved and reopened.
    // A trapezoidal earth canal checked against a set of the user's folder: the lining gives n, the check follows
    // every "Calcular", goes into the report and into the file, and picking the set is a step undo takes back.
    void criteriosDoCalculo() {
        AmbienteJanela a;
        TConjuntoCriterios daee;
        daee.Nome = "DAEE IT-DPO 11/2017";
        daee.Revestimentos = {{"Terra", 0.022, 0.018, 0.025, "", {}, ""}};
        TCriterio velocidade;
        velocidade.Limite = 1.5;
        velocidade.Revestimentos = {"Terra"};
        velocidade.Fonte = {"DAEE IT-DPO 11/2017", "", 2017, "", ""};
        TCriterio borda;
        borda.Tipo = TTipoCriterio::BordaLivreFracao;
        borda.Limite = 0.2;
        daee.Criterios = {velocidade, borda};
        QVERIFY(GravarArquivoConjunto(a.Arquivo("daee.criterios"), daee));
        TFPrincipal& j = a.Abrir();
        a.NovoProjeto(u"Canal"_s);
        Filho<QAction>(j, "Trapezoidais1")->trigger();
        Escolher(Filho<QComboBox>(a.R(), "CbIncognita"), 1);
        Digitar(Filho<TEditNumero>(a.R(), "EdVazao"), u"2"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdDeclividade"), u"0,006"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdTalude"), u"1,5"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdLargura"), u"1"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdComprimento"), u"100"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdFolga"), u"0,3"_s);
        auto* conjunto = j.findChild<QComboBox*>(u"CbConjunto"_s);
        auto* revestimento = j.findChild<QComboBox*>(u"CbRevestimento"_s);
        auto* tabela = j.findChild<QWidget*>(u"PainelVerificacao"_s)->findChild<QTableWidget*>(u"Tabela"_s);
        QVERIFY(conjunto && revestimento && tabela);
        QVERIFY(!revestimento->isEnabled()); // no lining before a set
        Escolher(conjunto, conjunto->findText(u"DAEE IT-DPO 11/2017"_s));
        Escolher(revestimento, revestimento->findText(u"Terra"_s));
        QCOMPARE(Filho<TEditNumero>(a.R(), "EdRugosidade")->Valor(), 0.022); // the lining's n, on the page
        QCOMPARE(tabela->rowCount(), 0);                                     // nothing computed yet
        Filho<QPushButton>(a.R(), "BCalcular")->click();
        // By hand: y = 0,595 m, A = 1,127 m², V = 1,78 m/s over the 1,5 m/s of earth; the freeboard 0,30 m over
        // 20 % of 0,595.
        QCOMPARE(tabela->rowCount(), 2);
        auto situacao = [&](const QString& criterio) {
            for (int r = 0; r < tabela->rowCount(); ++r)
                if (tabela->item(r, TPainelVerificacao::kCriterio)->text().startsWith(criterio))
                    return tabela->item(r, TPainelVerificacao::kSituacao)->text();
            return QString();
        };
        QCOMPARE(situacao(u"Velocidade máxima"_s), u"NÃO ATENDE"_s);
        QCOMPARE(situacao(u"Borda livre"_s), u"Atende"_s);
        QString relatorio;
        a.modais.Esperar([&](QDialog& d) {
            relatorio = static_cast<TFRelatorio&>(d).Viewer->toPlainText();
            static_cast<TFRelatorio&>(d).BFechar->click();
        });
        Filho<QPushButton>(a.R(), "BtRelatorio")->click();
        QVERIFY(relatorio.contains(u"Verificação dos Critérios de Projeto"_s));
        QVERIFY(relatorio.contains(u"NÃO ATENDE"_s));

        // A gentler slope: stale until "Calcular" (the check says so, the depth solved for the steeper slope is
        // greyed and its water line goes), then within the limit (V = 1,18 m/s).
        Digitar(Filho<TEditNumero>(a.R(), "EdDeclividade"), u"0,002"_s);
        emit Filho<TEditNumero>(a.R(), "EdDeclividade")->OnExit();
        QCOMPARE(tabela->rowCount(), 0);
        const QString titulo = j.findChild<QWidget*>(u"PainelVerificacao"_s)->findChild<QLabel*>(u"Titulo"_s)->text();
        QVERIFY2(titulo.contains(u"DAEE IT-DPO 11/2017"_s) && titulo.contains(u"calcule novamente"_s),
                 qPrintable(titulo));
        const auto cinza = [&] {
            return Filho<TEditNumero>(a.R(), "EdProfundidade")->palette().color(QPalette::Text) ==
                   a.R().palette().color(QPalette::Disabled, QPalette::Text);
        };
        QVERIFY(cinza());
        QVERIFY(Capturar(j).aguaRegular.empty());
        Filho<QPushButton>(a.R(), "BCalcular")->click();
        QCOMPARE(situacao(u"Velocidade máxima"_s), u"Atende"_s);
        QVERIFY(!cinza() && !Capturar(j).aguaRegular.empty());

        // Saved and reopened, the calculation keeps the set's values and its lining, and is checked alike.
        a.dialogos.Salvar(a.Arquivo("canal.svo"));
        Filho<QAction>(j, "SalvarComo1")->trigger();
        QVERIFY(j.close());
        QFile::remove(QString::fromStdString(a.Arquivo("daee.criterios"))); // another machine: no such set file
        TFPrincipal& k = a.Abrir();
        Filho<QAction>(k, "proj1")->trigger();
        Filho<QAction>(k, "Trapezoidais1")->trigger();
        auto* tabela2 = k.findChild<QWidget*>(u"PainelVerificacao"_s)->findChild<QTableWidget*>(u"Tabela"_s);
        QCOMPARE(tabela2->rowCount(), 2);
        QCOMPARE(k.findChild<QComboBox*>(u"CbRevestimento"_s)->currentText(), u"Terra"_s);
        // Choosing no set is one step; undo brings the set back.
        auto* conjunto2 = k.findChild<QComboBox*>(u"CbConjunto"_s);
        Escolher(conjunto2, 0);
        QCOMPARE(tabela2->rowCount(), 0);
        Filho<QAction>(k, "Desfazer1")->trigger();
        QCOMPARE(conjunto2->currentText(), u"DAEE IT-DPO 11/2017"_s);
        QCOMPARE(tabela2->rowCount(), 2);
        QVERIFY(!k.GerenteSys1.Alterado());
    }

    // A river whose channel is concrete and whose right overbank is grass: each interval's lining gives its n and
    // its velocity limit, the check is made per subsection, and an n typed over a lining drops the lining.
    void revestimentoPorIntervalo() {
        AmbienteJanela a;
        TConjuntoCriterios conjunto;
        conjunto.Nome = "Rio";
        conjunto.Revestimentos = {{"Concreto", 0.015, 0, 0, "", {}, ""}, {"Grama", 0.035, 0.03, 0.05, "", {}, ""}};
        TCriterio concreto;
        concreto.Limite = 4;
        concreto.Revestimentos = {"Concreto"};
        TCriterio grama = concreto;
        grama.Limite = 1.5;
        grama.Revestimentos = {"Grama"};
        conjunto.Criterios = {concreto, grama};
        QVERIFY(GravarArquivoConjunto(a.Arquivo("rio.criterios"), conjunto));
        TFPrincipal& j = a.Abrir();
        a.NovoProjeto();
        Filho<QAction>(j, "TBIre")->trigger();
        a.Largura(u"10"_s);
        a.Ponto(u"3"_s, u"1,2"_s);
        a.Ponto(u"7"_s, u"1"_s);
        a.Rugosidade(0, -1, 0.025);
        Escolher(j.findChild<QComboBox*>(u"CbConjunto"_s), 1);
        auto* intervalos = j.findChild<QPushButton*>(u"BtRevestimentoIntervalos"_s);
        QVERIFY(intervalos->isVisible() && intervalos->isEnabled());
        // Escape leaves every interval as it was; Enter takes the linings chosen.
        a.modais.Esperar([](QDialog& d) {
            d.findChild<QComboBox*>(u"Revestimento1"_s)->setCurrentIndex(1);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        intervalos->click();
        QVERIFY(Irregular(j).Pontos[1].Revestimento.empty());
        a.modais.Esperar([](QDialog& d) {
            for (const char* nome : {"Revestimento1", "Revestimento2"})
                d.findChild<QComboBox*>(QString::fromUtf8(nome))->setCurrentIndex(1);
            d.findChild<QComboBox*>(u"Revestimento3"_s)->setCurrentIndex(2);
            QTest::keyClick(&d, Qt::Key_Return);
        });
        intervalos->click();
        QCOMPARE(Irregular(j).Pontos[1].Rug, 0.015);
        QCOMPARE(Irregular(j).Pontos[3].Rug, 0.035);
        QCOMPARE(Irregular(j).Pontos[3].RugMax, 0.05);
        Digitar(Filho<TEditNumero>(a.I(), "EdIAltura"), u"0,8"_s);
        a.I().EdIAlturaExit();
        Digitar(Filho<TEditNumero>(a.I(), "EdIDeclividade"), u"0,0005"_s);
        Filho<QPushButton>(a.I(), "BtICalcular")->click();
        auto* tabela = j.findChild<QWidget*>(u"PainelVerificacao"_s)->findChild<QTableWidget*>(u"Tabela"_s);
        QStringList criterios;
        for (int r = 0; r < tabela->rowCount(); ++r)
            criterios << tabela->item(r, TPainelVerificacao::kCriterio)->text();
        QCOMPARE(criterios.filter(u"(Concreto)"_s).size(), 1); // the two concrete intervals, one subsection
        QCOMPARE(criterios.filter(u"(Grama)"_s).size(), 1);

        // The grass interval's n typed by hand: no longer the lining's, checked as a typed n (no lining here).
        a.Rugosidade(2, 2, 0.04);
        Filho<QPushButton>(a.I(), "BtICalcular")->click();
        criterios.clear();
        for (int r = 0; r < tabela->rowCount(); ++r)
            criterios << tabela->item(r, TPainelVerificacao::kCriterio)->text();
        QVERIFY(criterios.filter(u"(Grama)"_s).isEmpty());
    }

    void desfazerERefazerTudo() {
        AmbienteJanela a;
        a.Abrir();
        a.NovoProjeto(u"Canal"_s);
        TFPrincipal& j = a.J();
        QCOMPARE(j.Projeto.TextoDesfazer(), std::string("Alterar Identificação do Projeto"));
        Filho<QAction>(j, "Trapezoidais1")->trigger();
        Escolher(Filho<QComboBox>(a.R(), "CbIncognita"), 1);
        Digitar(Filho<TEditNumero>(a.R(), "EdVazao"), u"2"_s);
        emit Filho<TEditNumero>(a.R(), "EdVazao")->OnExit();
        Digitar(Filho<TEditNumero>(a.R(), "EdTalude"), u"1,5"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdLargura"), u"2"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdDeclividade"), u"0,001"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdRugosidade"), u"0,02"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdComprimento"), u"100"_s);
        Filho<QPushButton>(a.R(), "BCalcular")->click();
        const double H = Secao(j, TipoCalculo::Trapezoidal).H;
        QVERIFY(H > 0);
        Filho<QAction>(j, "TBIre")->trigger();
        a.Largura(u"8"_s);
        a.Ponto(u"4"_s, u"1"_s);
        Escolher(Filho<QComboBox>(a.I(), "CBMetodologia"), 1);
        QVERIFY(j.windowTitle().startsWith(u'*'));
        const std::size_t passos = j.Projeto.Historico().Passos();
        QVERIFY(passos >= 8);

        // From the list of calculations: no field with typing of its own to undo first.
        Filho<QListWidget>(j, "ListaCalculos")->setFocus();
        std::size_t desfeitos = 0;
        while (Filho<QAction>(j, "Desfazer1")->isEnabled()) {
            Filho<QAction>(j, "Desfazer1")->trigger();
            ++desfeitos;
            QVERIFY(desfeitos <= passos);
        }
        QCOMPARE(desfeitos, passos);
        QVERIFY(!j.GerenteSys1.Alterado());
        QVERIFY(!j.windowTitle().startsWith(u'*'));
        QCOMPARE(Secao(j, TipoCalculo::Trapezoidal).Q, 0.0);

        while (Filho<QAction>(j, "Refazer1")->isEnabled())
            Filho<QAction>(j, "Refazer1")->trigger();
        QVERIFY(j.GerenteSys1.Alterado());
        QCOMPARE(Secao(j, TipoCalculo::Trapezoidal).H, H);
        QCOMPARE(Irregular(j).Pontos.size(), std::size_t(3));
        QCOMPARE(int(Irregular(j).Metodologia), 1);
        QCOMPARE(Filho<QStackedWidget>(j, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaIrregulares));
        QCOMPARE(Filho<QComboBox>(a.I(), "CBMetodologia")->currentIndex(), 1);

        const std::string arquivo = a.Arquivo("desfeito.svo");
        a.dialogos.Salvar(arquivo);
        Filho<QAction>(j, "SalvarComo1")->trigger();
        QVERIFY(!j.windowTitle().startsWith(u'*'));
        QVERIFY(j.close());
        TFPrincipal& k = a.Abrir();
        Filho<QAction>(k, "proj1")->trigger();
        QCOMPARE(Secao(k, TipoCalculo::Trapezoidal).Q, 2.0);
        QCOMPARE(Secao(k, TipoCalculo::Trapezoidal).H, H);
        QCOMPARE(Irregular(k).Pontos.size(), std::size_t(3));
        QCOMPARE(int(Irregular(k).Metodologia), 1);
        QCOMPARE(k.IDProjeto.Nome, std::string("Canal"));
    }

    // SIGTERM with an edit still being typed: the recovery copy is written at once with it, and the window asks as
    // on close ("Cancelar" here keeps it open). Killed then, the next start restores the edit as the open project,
    // named after its file; closing it with "Não" gives the work up, and the start after offers nothing.
    void terminadoRestauradoEDepoisNao() {
        QTemporaryDir dados;
        const QByteArray xdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dados.path().toUtf8());
        AmbienteJanela a;
        a.Abrir();
        EntrarProjeto(a);
        const std::string arquivo = a.Arquivo("ciclo.svo");
        a.dialogos.Salvar(arquivo);
        Filho<QAction>(a.J(), "TBSalvar")->trigger();
        // The import dialog starts beside the project, not in the program's folder (the working folder).
        a.dialogos.Abrir(std::nullopt);
        Filho<QAction>(a.J(), "TBIre")->trigger();
        Filho<QPushButton>(a.I(), "BtImportarPontos")->click();
        QCOMPARE(a.dialogos.Pedidos().back().opcoes.pasta, a.pasta.path().toStdString());
        Filho<QAction>(a.J(), "TBTra")->trigger();
        Digitar(Filho<TEditNumero>(a.R(), "EdVazao"), u"9"_s);
        const std::filesystem::path pasta = a.J().Recuperacao().Pasta();
        const std::filesystem::path propria = pasta / (std::to_string(getpid()) + ".svo");
        QVERIFY(!std::filesystem::exists(propria));
        a.dialogos.SimNaoCancelar("Deseja salvar as alterações em ciclo.svo?", Resposta::Cancelar);
        QVERIFY(::kill(getpid(), SIGTERM) == 0);
        QTRY_VERIFY(a.dialogos.RoteiroCumprido());
        QCOMPARE(TIniFile(propria.string()).ReadFloat("SULVO", "Q", 0), 9.0);
        QVERIFY(a.J().isVisible());
        // The kill: the copy is left under a PID that no longer runs.
        pid_t morto = fork();
        if (morto == 0)
            _exit(0);
        waitpid(morto, nullptr, 0);
        for (const char* ext : {".svo", ".ini"})
            std::filesystem::rename(pasta / (std::to_string(getpid()) + ext), pasta / (std::to_string(morto) + ext));
        a.janela.reset();

        auto pergunta = [&] {
            const auto copias = TRecuperacao(pasta).Abandonadas();
            return copias.size() == 1 ? TRecuperacao::Pergunta(copias[0], "PROJETO.SVO") : std::string("nenhuma");
        };
        a.Abrir();
        a.dialogos.SimNao(pergunta(), true);
        QVERIFY(a.J().OferecerRecuperacao());
        QCOMPARE(Secao(a.J(), TipoCalculo::Trapezoidal).Q, 9.0);
        QCOMPARE(a.J().windowTitle(), u"*Sulvo ('ciclo.svo')"_s);
        QVERIFY(a.J().GerenteSys1.Alterado());
        // A second crash now would leave one copy, this run's, not the restored one beside it.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(pasta), {}), 2); // <pid>.svo, <pid>.ini
        a.dialogos.SimNaoCancelar("Deseja salvar as alterações em ciclo.svo?", Resposta::Nao);
        Filho<QAction>(a.J(), "TBFechar")->trigger();
        QCOMPARE(TIniFile(arquivo).ReadFloat("SULVO", "Q", 0), 1.5);
        QVERIFY(a.dialogos.RoteiroCumprido());
        QVERIFY(TRecuperacao(pasta).Abandonadas().empty());
        // The next start offers nothing: no question is scripted, and one would fail the test.
        a.Abrir();
        QVERIFY(!a.J().OferecerRecuperacao());
        QVERIFY(a.dialogos.RoteiroCumprido());
        a.janela.reset();
        if (xdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", xdg);
    }

    // A project open in one window is locked: a second window opening it says who has it and, read-only,
    // saves only under another name; the lock goes with the first window.
    void projetoAbertoEmDuasJanelas() {
        AmbienteJanela a, b;
        a.Abrir();
        EntrarProjeto(a);
        const std::string arquivo = a.Arquivo("duas.svo");
        a.dialogos.Salvar(arquivo);
        Filho<QAction>(a.J(), "TBSalvar")->trigger();
        QVERIFY(std::filesystem::exists(TTravaArquivo::NomeTrava(arquivo)));

        b.Abrir();
        b.dialogos.Abrir(arquivo).SimNaoCancelar(std::nullopt, Resposta::Sim);
        Filho<QAction>(b.J(), "TBAbrir")->trigger();
        QVERIFY2(b.dialogos.Pedidos().back().texto.find("já está aberto em outra janela") != std::string::npos,
                 b.dialogos.Pedidos().back().texto.c_str());
        QCOMPARE(b.J().windowTitle(), u"Sulvo ('duas.svo') [somente leitura]"_s);
        const std::string outro = b.Arquivo("outra.svo");
        b.dialogos.Salvar(outro);
        Filho<QAction>(b.J(), "TBSalvar")->trigger();
        QVERIFY(std::filesystem::exists(outro));
        QVERIFY(b.dialogos.RoteiroCumprido());

        a.janela.reset();
        QVERIFY(!std::filesystem::exists(TTravaArquivo::NomeTrava(arquivo)));

        // An empty lock (a disk full when it was written) names nobody: the window says so and takes it over only
        // on the user's word, then edits the project as its own.
        std::ofstream(TTravaArquivo::NomeTrava(arquivo)).flush();
        b.Abrir();
        b.dialogos.Abrir(arquivo).SimNaoCancelar(std::nullopt, Resposta::Sim);
        Filho<QAction>(b.J(), "TBAbrir")->trigger();
        QVERIFY2(b.dialogos.Pedidos().back().texto.find("não pôde ser lida (vazia). Tomar a trava") !=
                     std::string::npos,
                 b.dialogos.Pedidos().back().texto.c_str());
        QCOMPARE(b.J().windowTitle(), u"Sulvo ('duas.svo')"_s);
        QCOMPARE(TTravaArquivo::Ler(arquivo).pid, long(getpid()));
        QVERIFY(b.dialogos.RoteiroCumprido());
    }

    // Every edit of an input marks the project as changed; a new project starts unmarked although its
    // clearing ran the same change handlers.
    void edicoesMarcamOProjeto_data() {
        QTest::addColumn<int>("edicao");
        const char* const nomes[] = {"novo cálculo",
                                     "incógnita regular",
                                     "tecla num campo regular",
                                     "tecla num campo irregular",
                                     "rugosidade da tabela",
                                     "nova largura",
                                     "metodologia",
                                     "incógnita irregular",
                                     "tecla na identificação"};
        for (int k = 0; k < int(std::size(nomes)); ++k)
            QTest::newRow(nomes[k]) << k;
    }
    void edicoesMarcamOProjeto() {
        QFETCH(int, edicao);
        AmbienteJanela a;
        a.Abrir();
        a.NovoProjeto();
        QVERIFY(!a.J().GerenteSys1.Alterado());
        switch (edicao) {
        case 0:
            a.J().NovoCalculo(TipoCalculo::Circular);
            break;
        case 1:
            Escolher(Filho<QComboBox>(a.R(), "CbIncognita"), 2);
            break;
        case 2:
            // A keystroke is an edit once the field is left.
            QTest::keyClick(Filho<TEditNumero>(a.R(), "EdProfundidade"), Qt::Key_5);
            QVERIFY(!a.J().GerenteSys1.Alterado());
            emit Filho<TEditNumero>(a.R(), "EdProfundidade")->OnExit();
            break;
        case 3:
            Filho<QAction>(a.J(), "TBIre")->trigger();
            QTest::keyClick(Filho<TEditNumero>(a.I(), "EdIComprimento"), Qt::Key_5);
            a.J().ConfirmarEdicao();
            break;
        case 4:
            a.modais.Esperar([](QDialog& d) { static_cast<TFRugosidade&>(d).BtOk->click(); });
            a.R().AbrirTabelaRugosidade(1);
            QVERIFY(Filho<TEditNumero>(a.R(), "EdRugosidade")->Valor() > 0);
            break;
        case 5:
            Filho<QAction>(a.J(), "TBIre")->trigger();
            a.Largura(u"5"_s);
            break;
        case 6:
            Filho<QAction>(a.J(), "TBIre")->trigger();
            Escolher(Filho<QComboBox>(a.I(), "CBMetodologia"), 1);
            break;
        case 7:
            Filho<QAction>(a.J(), "TBIre")->trigger();
            Escolher(Filho<QComboBox>(a.I(), "CbIncognitaIrregular"), 2);
            break;
        case 8:
            // Typed and closed with "Fechar": one step (typing and cancelling changes nothing).
            a.modais.Esperar([](QDialog& d) {
                auto& ident = static_cast<TFIdentProjeto&>(d);
                QTest::keyClick(Filho<QLineEdit>(ident, "Edit2"), Qt::Key_A);
                Filho<QPushButton>(ident, "Fechar")->click();
            });
            Filho<QAction>(a.J(), "IdentificaodoProjeto1")->trigger();
            break;
        }
        QVERIFY(a.J().GerenteSys1.Alterado());
        QVERIFY(a.J().windowTitle().startsWith(u'*'));
    }

    // A field saved as 0 comes back empty, not as a formatted zero; a section without width leaves its
    // field empty and "Inserir" off.
    void zerosVoltamComoCamposVazios() {
        AmbienteJanela a;
        a.Abrir();
        a.NovoProjeto();
        Filho<QAction>(a.J(), "Retangulares1")->trigger();
        Digitar(Filho<TEditNumero>(a.R(), "EdProfundidade"), u"2"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdLargura"), u"0"_s);
        Filho<QAction>(a.J(), "TBIre")->trigger();
        Digitar(Filho<TEditNumero>(a.I(), "EdIDeclividade"), u"0,002"_s);
        const std::string arquivo = a.Arquivo("zeros.svo");
        a.dialogos.Salvar(arquivo);
        Filho<QAction>(a.J(), "SalvarComo1")->trigger();
        Filho<QAction>(a.J(), "TBFechar")->trigger();

        Filho<QAction>(a.J(), "proj1")->trigger();
        QCOMPARE(Filho<QComboBox>(a.R(), "CBTipoSulvo")->currentIndex(), 2);
        QCOMPARE(Filho<TEditNumero>(a.R(), "EdProfundidade")->Valor(), 2.0);
        QVERIFY(!Filho<TEditNumero>(a.R(), "EdProfundidade")->text().isEmpty());
        Filho<QAction>(a.J(), "TBIre")->trigger();
        for (TEditNumero* c : {Filho<TEditNumero>(a.R(), "EdVazao"), Filho<TEditNumero>(a.R(), "EdDeclividade"),
                               Filho<TEditNumero>(a.R(), "EdRugosidade"), Filho<TEditNumero>(a.R(), "EdLargura"),
                               Filho<TEditNumero>(a.R(), "EdFolga"), Filho<TEditNumero>(a.R(), "EdComprimento"),
                               Filho<TEditNumero>(a.I(), "EdISuperficie"), Filho<TEditNumero>(a.I(), "EdIVazao")})
            QVERIFY2(c->text().isEmpty(), qPrintable(c->objectName() + u'=' + c->text()));
        QCOMPARE(Filho<TEditNumero>(a.I(), "EdIDeclividade")->Valor(), 0.002);
        QVERIFY(!Filho<QPushButton>(a.I(), "BtInserirPonto")->isEnabled());
        // Today's date of a new project, saved and read back with a date separator even where the regional
        // short date has none (the C locale's "d MMM yyyy").
        const QString data = QString::fromStdString(a.J().IDProjeto.Data);
        QVERIFY2(QRegularExpression(u"^\\d{2}[/.-]\\d{2}[/.-]\\d{4}$"_s).match(data).hasMatch(), qPrintable(data));
    }

    // A recent entry whose file is gone (or an empty entry): after the save prompt the fields are emptied and
    // the window shows that no project is open; a gone file's entry leaves the list, with a message.
    void recenteSemArquivo_data() {
        QTest::addColumn<bool>("vazia");
        QTest::newRow("arquivo apagado") << false;
        QTest::newRow("entrada vazia") << true;
    }
    void recenteSemArquivo() {
        QFETCH(bool, vazia);
        AmbienteJanela a;
        a.Abrir();
        EntrarProjeto(a);
        const std::string sumiu = a.Arquivo("sumiu.svo");
        a.J().GerenteSys1.Recentes = {a.Arquivo("outro.svo"), vazia ? std::string() : sumiu, "", ""};
        a.J().AtualizarLegendasRecentes();
        a.dialogos.SimNaoCancelar("Deseja salvar as alterações em \"PROJETO.SVO\"?", Resposta::Nao);
        if (!vazia)
            a.dialogos.EsperarMensagem("O arquivo " + sumiu +
                                       " não foi encontrado e foi retirado da lista de projetos recentes.");
        Filho<QAction>(a.J(), "proj2")->trigger();
        VerificarSemProjeto(a.J());
        VerificarVazio(a.J());
        QCOMPARE(Filho<QAction>(a.J(), "proj2")->text(), u"&2/ "_s); // a gone file's entry left the list
        // The width question, the save prompt and, for a gone file, the message.
        QCOMPARE(a.dialogos.Pedidos().size(), std::size_t(vazia ? 2 : 3));
        // A new project starts clean after it.
        a.NovoProjeto();
        QCOMPARE(a.J().windowTitle(), u"Sulvo (\"PROJETO.SVO\")"_s);
        QCOMPARE(Filho<QComboBox>(a.R(), "CBTipoSulvo")->currentIndex(), 0);
        QCOMPARE(Filho<QComboBox>(a.R(), "CbIncognita")->currentIndex(), 0);
    }

    // Closing a changed project: Cancel, or Yes and then no name for the file, keep the window and the
    // project as they were; No lets it go.
    void perguntaAoFechar() {
        AmbienteJanela a;
        a.Abrir();
        EntrarProjeto(a);
        const Tela antes = Capturar(a.J());
        const std::string pergunta = "Deseja salvar as alterações em \"PROJETO.SVO\"?";

        a.dialogos.SimNaoCancelar(pergunta, Resposta::Cancelar);
        QVERIFY(!a.J().close());
        a.dialogos.SimNaoCancelar(pergunta, Resposta::Sim).Salvar(std::nullopt);
        QVERIFY(!a.J().close());
        a.dialogos.SimNaoCancelar(pergunta, Resposta::Sim).Salvar(std::nullopt);
        Filho<QPushButton>(a.R(), "Button4")->click(); // the page's "Fechar"
        QVERIFY(a.J().isVisible());
        QVERIFY(a.J().GerenteSys1.Alterado());
        QCOMPARE(a.J().windowTitle(), u"*Sulvo (\"PROJETO.SVO\")"_s);
        QCOMPARE(Capturar(a.J()).vazios, antes.vazios);
        QVERIFY(Proximos(Capturar(a.J()).valores, antes.valores));
        QCOMPARE(Filho<QStackedWidget>(a.J(), "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaIrregulares));

        a.dialogos.SimNaoCancelar(pergunta, Resposta::Nao);
        Filho<QPushButton>(a.I(), "Button6")->click();
        VerificarSemProjeto(a.J());
        VerificarVazio(a.J());
        QVERIFY(!QFile::exists(QString::fromStdString(a.Arquivo("PROJETO.SVO"))));
    }

    // An open that fails leaves no half of the former project: the fields and models are empty, and the
    // window is back in its no-project state, whether opened by "Abrir" (with the error), by a recent
    // entry (silently) or as the file named on the command line (with the error, and the good file
    // then opens the same way).
    void falhaAoAbrir_data() {
        QTest::addColumn<bool>("recente");
        QTest::addColumn<bool>("linhaComando");
        QTest::newRow("Abrir") << false << false;
        QTest::newRow("recente") << true << false;
        QTest::newRow("linha de comando") << false << true;
    }
    void falhaAoAbrir() {
        QFETCH(bool, recente);
        QFETCH(bool, linhaComando);
        AmbienteJanela a;
        a.Abrir();
        EntrarProjeto(a);
        const std::string bom = a.Arquivo("bom.svo");
        a.dialogos.Salvar(bom);
        Filho<QAction>(a.J(), "TBSalvar")->trigger();
        const std::string ruim = a.Arquivo("ruim.svo");
        Gravar(ruim, "[SULVO1]\r\nVersao=1\r\n"); // a head of another version

        if (recente) {
            a.J().GerenteSys1.Recentes[1] = ruim;
            Filho<QAction>(a.J(), "proj2")->trigger();
        } else if (linhaComando) {
            a.dialogos.EsperarErro("Não foi possível abrir o arquivo " + ruim + ".");
            a.J().AbrirProjeto(ruim);
        } else {
            a.dialogos.Abrir(ruim).EsperarErro("Não foi possível abrir o arquivo " + ruim + ".");
            Filho<QAction>(a.J(), "Abrir1")->trigger();
        }
        VerificarSemProjeto(a.J());
        VerificarVazio(a.J());
        QVERIFY(a.dialogos.RoteiroCumprido());
        QCOMPARE(Filho<QAction>(a.J(), "proj1")->text(), u"&1/ bom.svo"_s);
        // Nothing to save, nothing to ask at the exit.
        QVERIFY(!a.J().GerenteSys1.Salvar());
        QVERIFY(a.J().close());

        // The good file still opens in full.
        if (linhaComando)
            a.Abrir().AbrirProjeto(bom);
        else
            Filho<QAction>(a.Abrir(), "proj1")->trigger();
        QCOMPARE(a.J().windowTitle(), u"Sulvo ('bom.svo')"_s);
        QCOMPARE(Irregular(a.J()).Pontos.size(), std::size_t(4));
    }

    // A save that fails is shown, and the project stays marked as changed under its former name: closing
    // still asks to save.
    void falhaAoSalvar() {
        AmbienteJanela a;
        a.Abrir();
        EntrarProjeto(a);
        const std::string semPasta = a.Arquivo("nao/existe/x.svo");
        a.dialogos.Salvar(semPasta).EsperarErro("Não foi possível gravar o arquivo " + semPasta +
                                                ": pasta ou arquivo inexistente.");
        Filho<QAction>(a.J(), "SalvarComo1")->trigger();
        QCOMPARE(a.J().windowTitle(), u"*Sulvo (\"PROJETO.SVO\")"_s);
        QVERIFY(a.J().GerenteSys1.Alterado());
        QCOMPARE(Filho<QAction>(a.J(), "proj1")->text(), u"&1/ "_s);

        // A project with a file whose folder went away since.
        QVERIFY(QDir(a.pasta.path()).mkdir(u"obra"_s));
        const std::string arquivo = a.Arquivo("obra/canal.svo");
        a.dialogos.Salvar(arquivo);
        Filho<QAction>(a.J(), "SalvarComo1")->trigger();
        QVERIFY(!a.J().GerenteSys1.Alterado());
        QVERIFY(QDir(a.pasta.filePath(u"obra"_s)).removeRecursively());
        Filho<QAction>(a.J(), "TBTra")->trigger();
        Digitar(Filho<TEditNumero>(a.R(), "EdFolga"), u"0,3"_s);
        // The file went with its folder: asked first, then the save fails.
        a.dialogos.SimNaoCancelar(TGerenteSys::PerguntaAlteradoFora(arquivo, true), Resposta::Sim)
            .EsperarErro("Não foi possível gravar o arquivo " + arquivo + ": pasta ou arquivo inexistente.");
        Filho<QAction>(a.J(), "TBSalvar")->trigger();
        QVERIFY(a.J().GerenteSys1.Alterado());
        QCOMPARE(a.J().windowTitle(), u"*Sulvo ('canal.svo')"_s);

        a.dialogos.SimNaoCancelar("Deseja salvar as alterações em canal.svo?", Resposta::Cancelar);
        QVERIFY(!a.J().close());
        a.dialogos.SimNaoCancelar(std::nullopt, Resposta::Nao);
        QVERIFY(a.J().close());
    }

    // Project files written by hand in the documented layout, with either decimal separator.
    void arquivoEscritoAMao_data() {
        QTest::addColumn<QByteArray>("separador");
        QTest::newRow("vírgula") << QByteArray(",");
        QTest::newRow("ponto") << QByteArray(".");
    }
    void arquivoEscritoAMao() {
        QFETCH(QByteArray, separador);
        QByteArray texto = "[SULVO1]\r\nVersao=1.0 \r\nIndSulvoReg=3\r\nIndIncognita=2\r\n"
                           "[IDENTIFICACAO]\r\nVersao=1\r\nNome=Vila S\xe3o Jos\xe9\r\nEmpresa=\r\nLocal=\r\n"
                           "Estado=RS\r\nTecnico=\r\nData=01/02/2026\r\n"
                           "[SULVO]\r\nVersao=1\r\nQ=0#2\r\nH=0\r\nI=0#002\r\nn=0#013\r\nRegime=\r\n"
                           "[SULVOCIRCULAR]\r\nVersao=1\r\nD=0#6\r\nT=0\r\nIncognita=1\r\n"
                           "[SULVOIRREGULAR]\r\nVersao=1\r\nQ=0\r\nH=0#9\r\nI=0#001\r\nn=0\r\nS=12\r\nComp=200\r\n"
                           "Regime=\r\nIncognita=0\r\nMetodologia=1\r\nNumPontos=4\r\n"
                           "X1=0\r\nY1=0\r\nRug1=0\r\nX2=4\r\nY2=-1#5\r\nRug2=0#03\r\n"
                           "X3=8\r\nY3=-1#2\r\nRug3=0#025\r\nX4=12\r\nY4=0\r\nRug4=0#03\r\n";
        texto.replace('#', separador);
        AmbienteJanela a;
        const std::string arquivo = a.Arquivo("manual.svo");
        Gravar(arquivo, texto);
        a.Abrir();
        a.dialogos.Abrir(arquivo);
        Filho<QAction>(a.J(), "TBAbrir")->trigger();

        TFPrincipal& j = a.J();
        QCOMPARE(j.windowTitle(), u"Sulvo ('manual.svo')"_s);
        QCOMPARE(Filho<QStackedWidget>(j, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaRegulares));
        QVERIFY(!j.GerenteSys1.Alterado());
        QCOMPARE(QString::fromStdString(j.IDProjeto.Nome), u"Vila São José"_s);
        QCOMPARE(Filho<QComboBox>(a.R(), "CBTipoSulvo")->currentText(), u"Circulares"_s);
        QCOMPARE(Filho<QComboBox>(a.R(), "CbIncognita")->currentText(), u"Profundidade Normal"_s);
        QVERIFY(Filho<TEditNumero>(a.R(), "EdProfundidade")->isReadOnly());
        QVERIFY(Filho<TEditNumero>(a.R(), "EdProfundidade")->text().isEmpty());
        QCOMPARE(Filho<TEditNumero>(a.R(), "EdVazao")->Valor(), 0.2);
        QCOMPARE(Filho<TEditNumero>(a.R(), "EdDiametro")->Valor(), 0.6);
        QCOMPARE(Filho<TEditNumero>(a.R(), "EdRugosidade")->Valor(), 0.013);
        QVERIFY(Filho<TEditNumero>(a.R(), "EdProDi")->text().isEmpty());
        QVERIFY(Filho<TEditNumero>(a.R(), "EdDiametro")->isVisible() &&
                !Filho<TEditNumero>(a.R(), "EdTalude")->isVisible());

        // The regular problem is ready to calculate as it stands.
        Filho<QPushButton>(a.R(), "BCalcular")->click();
        const double H = Secao(j, TipoCalculo::Circular).H;
        QVERIFY(H > 0 && H < 0.6);
        QCOMPARE(Filho<TEditNumero>(a.R(), "EdProfundidade")->Valor(), H);
        QVERIFY(!Filho<QLineEdit>(a.R(), "EdArea")->text().isEmpty());

        Filho<QAction>(j, "TBIre")->trigger();
        QCOMPARE(Filho<QComboBox>(a.I(), "CbIncognitaIrregular")->currentText(), u"Vazão"_s);
        QCOMPARE(Filho<QComboBox>(a.I(), "CBMetodologia")->currentIndex(), 1);
        QCOMPARE(Filho<TEditNumero>(a.I(), "EdISuperficie")->Valor(), 12.0);
        QCOMPARE(Filho<TEditNumero>(a.I(), "EdIAltura")->Valor(), 0.9);
        QCOMPARE(Filho<TEditNumero>(a.I(), "EdIComprimento")->Valor(), 200.0);
        QVERIFY(Filho<TEditNumero>(a.I(), "EdIVazao")->text().isEmpty());
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.I(), "IrregularChart1")->PontosSecao(),
                 (QList<QPointF>{{0, 0}, {4, -1.5}, {8, -1.2}, {12, 0}}));
        // The water 0.9 m above the lowest point, across the whole width.
        QVERIFY(Proximas(Filho<TGraficoSecaoIrregular>(a.I(), "IrregularChart1")->PontosAgua(),
                         QList<QPointF>{{0, -0.6}, {12, -0.6}}));
        QCOMPARE(Irregular(j).Pontos[2].Rug, 0.025);
        QVERIFY(Filho<QPushButton>(a.I(), "BtICalcular")->isEnabled() &&
                Filho<QPushButton>(a.I(), "BtInserirPonto")->isEnabled());
        Filho<QPushButton>(a.I(), "BtICalcular")->click();
        QVERIFY(Irregular(j).Q > 0);
        QCOMPARE(Filho<TEditNumero>(a.I(), "EdIVazao")->Valor(), Irregular(j).Q);
        QVERIFY(a.dialogos.RoteiroCumprido());
    }
};

QTEST_MAIN(CicloProjetoTest)
#include "CicloProjetoTest.moc"
