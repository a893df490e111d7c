// The "Irregulares" page driven as the user drives it: widths, points, the point and roughness windows,
// the unknown and method, "Calcular", and the page's part of the project lifecycle.
#include "tests/support/DicasDeStatus.h"
#include "tests/support/ProjetoTeste.h"
#include "tests/ui/Filhos.h"
#include <QTest>

#include "tests/support/ScriptedDialogService.h"

#include "common/NumberFormat.h"
#include "controls/EditNumero.h"
#include "engine/uIrregular.h"
#include "project/ArquivoProjeto.h"
#include "project/Projeto.h"
#include "tests/support/ArquivosHostis.h"
#include "tests/support/FilhoLimitado.h"
#include "tests/support/LevantamentoGerado.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/ui/irregular/JanelasRoteiro.h"
#include "ui/irregular/AltPonto.h"
#include "ui/irregular/DefinirRugosidade.h"
#include "ui/irregular/GraficoCurva.h"
#include "ui/irregular/GraficoIrregular.h"
#include "ui/irregular/ImportacaoArquivo.h"
#include "ui/irregular/PaginaIrregular.h"
#include "ui/irregular/TabelaMetodos.h"
#include "ui/irregular/TabelaPontos.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
// Freed memory is overwritten, so that a widget Qt (which is not instrumented) still uses after deleting it crashes
// there and then instead of reading stale bytes unnoticed.
extern "C" const char* __asan_default_options() {
    return "max_free_fill_size=65536:free_fill_byte=255";
}
#endif

using namespace sulvo;
using sulvo::testing::Filho;
using sulvo::testing::JanelasRoteiro;
using sulvo::testing::ScriptedDialogService;

namespace {

const std::string kLimpar = "Tem certeza que deseja eliminar todos os pontos?";

// The scripted answers, and when asked a message runs the events of the moment as the real message box's own
// loop does while the user reads it: what the widgets under it post meanwhile happens inside the message, a
// closed cell editor's deletion included.
struct DialogosModais : ScriptedDialogService {
    bool laco = false;
    void Mensagem(const std::string& texto) override {
        ScriptedDialogService::Mensagem(texto);
        if (!laco)
            return;
        QEventLoop caixa;
        QTimer::singleShot(10, &caixa, [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
        QTimer::singleShot(20, &caixa, &QEventLoop::quit);
        caixa.exec();
    }
};

struct Ambiente {
    // A project of one irregular calculation, the page showing it, and the window's "Desfazer" and "Refazer".
    TProjeto projeto;
    DialogosModais dialogos;
    JanelasRoteiro janelas{dialogos};
    QAction desfazer, refazer;
    TPaginaIrregular pagina;

    Ambiente() : pagina(Contexto()) {
        projeto.Carregar(TCalculo(TipoCalculo::Irregular, "Irregular 1"));
        desfazer.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        refazer.setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
        for (QAction* acao : {&desfazer, &refazer}) {
            acao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            pagina.addAction(acao);
        }
        QObject::connect(&desfazer, &QAction::triggered, [this] { Desfazer(); });
        QObject::connect(&refazer, &QAction::triggered, [this] { Refazer(); });
    }
    ContextoPaginaIrregular Contexto() {
        ContextoPaginaIrregular c{projeto, dialogos};
        c.AcoesHistorico = {&desfazer, &refazer};
        return c;
    }
    TCalculo& Calc() { return SemHistorico(projeto, projeto.IdAtual()); }
    // The section as the project holds it.
    TSulvoIrregular& S() { return *Calc().Irregular(); }
    int Passos() const { return int(projeto.Historico().Passos()); }
    // As the window does: the step undone, the calculation shown again.
    void Desfazer() {
        projeto.Desfazer();
        pagina.PreencherCamposDados();
    }
    void Refazer() {
        projeto.Refazer();
        pagina.PreencherCamposDados();
    }

    // Types the width B and leaves the field, confirming the new section.
    void Largura(double b) {
        dialogos.SimNao(kLimpar, true);
        Filho<TEditNumero>(pagina, "EdISuperficie")->SetValor(b);
        pagina.EdISuperficieExit();
    }
    void Inserir(double x, double profundidade) {
        Filho<TEditNumero>(pagina, "EdX")->SetValor(x);
        Filho<TEditNumero>(pagina, "EdY")->SetValor(profundidade);
        Filho<QPushButton>(pagina, "BtInserirPonto")->click();
    }
    // Chooses an item of a pick-only list as the user does, running its change handler.
    void Incognita(int k) {
        Filho<QComboBox>(pagina, "CbIncognitaIrregular")->setCurrentIndex(k);
        emit Filho<QComboBox>(pagina, "CbIncognitaIrregular")->activated(k);
    }
    void Metodologia(int k) {
        Filho<QComboBox>(pagina, "CBMetodologia")->setCurrentIndex(k);
        emit Filho<QComboBox>(pagina, "CBMetodologia")->activated(k);
    }
    // Gives n to every interval through the roughness window.
    void RugosidadeTodos(double n) {
        janelas.Depois([n](QDialog& d) {
            auto& f = static_cast<TFDefinirRugosidade&>(d);
            Filho<QComboBox>(f, "CBInicio")->setCurrentIndex(0);
            Filho<QComboBox>(f, "CBFinal")->setCurrentIndex(Filho<QComboBox>(f, "CBFinal")->count() - 1);
            Filho<TEditNumero>(f, "EdRugosidade")->SetValor(n);
            Filho<QPushButton>(f, "BtAdicionar")->click();
            Filho<QPushButton>(f, "BtSair")->click();
        });
        Filho<QPushButton>(pagina, "BtDefinirRugosidade")->click();
    }
    // The worked trapezoid: 8 m wide, bed from x = 2 to 6 at 2 m, n = 0.015 on every interval.
    void Trapezio() {
        Largura(8);
        Inserir(2, 2);
        Inserir(6, 2);
        RugosidadeTodos(0.015);
    }
};

QList<QPointF> Coordenadas(const TSulvoIrregular& s) {
    QList<QPointF> xy;
    for (const auto& p : s.Pontos)
        xy.append(QPointF(p.X, p.Y));
    return xy;
}

// Picks the action named `acao` from the popup menu as soon as one opens (a menu runs its own event loop).
void EscolherNoMenu(const char* acao, int tentativas = 100) {
    QTimer::singleShot(10, [acao, tentativas] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (tentativas > 0)
                EscolherNoMenu(acao, tentativas - 1);
            return;
        }
        if (auto* a = menu->findChild<QAction*>(QString::fromLatin1(acao)))
            a->trigger();
        menu->close();
    });
}

bool Amarelo(const QWidget* w) {
    return w->palette().color(QPalette::Base) == QColor(Qt::yellow);
}

} // namespace

class PaginaIrregularTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TEditNumero::DefinirSeparadores(u',', u'.'); }

    void LarguraCriaAsMargens() {
        Ambiente a;
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtInserirPonto")->isEnabled());
        a.Largura(6);
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {6, 0}}));
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosSecao(), Coordenadas(a.S()));
        QCOMPARE(a.pagina.LarguraSecao(), 6.0);
        QVERIFY(Filho<QPushButton>(a.pagina, "BtInserirPonto")->isEnabled());
        QCOMPARE(a.Passos(), 1);
        // Leaving the field again with the same width asks nothing.
        a.pagina.EdISuperficieExit();
        QCOMPARE(a.S().Pontos.size(), 2u);
    }

    void InsercaoMantemAsMargensNasPontas() {
        Ambiente a;
        a.Largura(6);
        a.Inserir(2, 1);
        QVERIFY(Filho<QPushButton>(a.pagina, "BtDefinirRugosidade")->isEnabled());
        a.Inserir(4, 1.5);
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {2, -1}, {4, -1.5}, {6, 0}}));
        a.Inserir(6, 1); // a wall at the right bank
        a.Inserir(0, 1); // a wall at the left bank
        a.Inserir(4, 0.5);
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {0, -1}, {2, -1}, {4, -1.5}, {4, -0.5}, {6, -1}, {6, 0}}));
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosSecao(), Coordenadas(a.S()));
        QCOMPARE(a.Passos(), 1 + 5);
        // Points typed by hand have no n yet: "Calcular" waits for the roughness.
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled());
        // The water line is redrawn after each point, across the whole width.
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosAgua(),
                 (QList<QPointF>{{0, -1.5}, {6, -1.5}}));
    }

    void InserirSemTextoNadaFaz() {
        Ambiente a;
        a.Largura(6);
        Filho<TEditNumero>(a.pagina, "EdX")->SetValor(2);
        Filho<TEditNumero>(a.pagina, "EdY")->clear();
        Filho<QPushButton>(a.pagina, "BtInserirPonto")->click();
        Filho<TEditNumero>(a.pagina, "EdX")->clear();
        Filho<TEditNumero>(a.pagina, "EdY")->SetValor(1);
        Filho<QPushButton>(a.pagina, "BtInserirPonto")->click();
        QCOMPARE(a.S().Pontos.size(), 2u);
        QCOMPARE(a.Passos(), 1);
    }

    void InserirAlemDaLargura() {
        Ambiente a;
        a.Largura(6);
        a.Inserir(2, 1);
        const int antes = a.Passos();
        a.dialogos.EsperarMensagem("A largura é maior que a largura total do canal");
        a.Inserir(6.01, 1);
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {2, -1}, {6, 0}}));
        QVERIFY(Filho<TEditNumero>(a.pagina, "EdX")->text().isEmpty());
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled());
        QCOMPARE(a.Passos(), antes);
    }

    void LimparPedeConfirmacao() {
        Ambiente a;
        a.Trapezio();
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(1);
        Filho<TEditNumero>(a.pagina, "EdIDeclividade")->SetValor(0.001);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QVERIFY(Filho<QPushButton>(a.pagina, "BtIRelatorio")->isEnabled());
        Filho<TEditNumero>(a.pagina, "EdX")->SetValor(3);
        Filho<TEditNumero>(a.pagina, "EdY")->SetValor(1);

        a.dialogos.SimNao(kLimpar, false);
        Filho<QPushButton>(a.pagina, "BtLimpar")->click();
        QCOMPARE(a.S().Pontos.size(), 4u);
        QVERIFY(Filho<QPushButton>(a.pagina, "BtIRelatorio")->isEnabled());

        a.dialogos.SimNao(kLimpar, true);
        Filho<QPushButton>(a.pagina, "BtLimpar")->click();
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {8, 0}}));
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosSecao(), Coordenadas(a.S()));
        QVERIFY(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosAgua().isEmpty());
        QVERIFY(Filho<TGraficoVazaoProfundidade>(a.pagina, "IrregularChart2")->IrregularSeries4->points().isEmpty());
        QVERIFY(Filho<TGraficoVazaoProfundidade>(a.pagina, "IrregularChart2")->IrregularSeries5->points().isEmpty());
        QVERIFY(Filho<TEditNumero>(a.pagina, "EdIAltura")->text().isEmpty());
        QVERIFY(Filho<TEditNumero>(a.pagina, "EdX")->text().isEmpty());
        QVERIFY(Filho<TEditNumero>(a.pagina, "EdY")->text().isEmpty());
        for (const auto& texto : Filho<TFDefinirRugosidade>(a.pagina, "FDefinirRugosidade")->TextosRugosidade())
            QVERIFY(texto.empty());
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtIRelatorio")->isEnabled());
        QVERIFY(Filho<QPushButton>(a.pagina, "BtInserirPonto")->isEnabled());

        // A width of 0 leaves nothing to insert into.
        Filho<TEditNumero>(a.pagina, "EdISuperficie")->SetValor(0);
        a.dialogos.SimNao(kLimpar, true);
        a.pagina.EdISuperficieExit();
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtInserirPonto")->isEnabled());
    }

    // A river survey pasted in elevations: the reference elevation is kept (and undone with the paste), the bank
    // stations typed in their fields, and the subdivision's results give the water-surface elevation and the flow
    // split beside the depths.
    void LevantamentoEmCotasDoRio() {
        Ambiente a;
        a.Largura(60);
        a.dialogos.EsperarMensagem(std::nullopt); // the right side rises above the left bank: cut there
        a.pagina.ColarPontos(QStringLiteral("0;512,30;0\n10;510,80;0,060\n20;510,50;0,060\n22;508,20;0,035\n"
                                            "38;508,00;0,035\n40;510,40;0,035\n50;510,90;0,060\n60;512,60;0,060\n"));
        QVERIFY(a.dialogos.RoteiroCumprido());
        QCOMPARE(a.S().CotaReferencia, std::optional(512.30));
        QCOMPARE(a.S().Metodologia, 0);
        QTest::keyClicks(Filho<TEditNumero>(a.pagina, "EdMargemE"), QStringLiteral("20"));
        Filho<TEditNumero>(a.pagina, "EdMargemE")->clearFocus();
        emit Filho<TEditNumero>(a.pagina, "EdMargemE")->OnExit();
        // The first bank station of a calculation on the conventional method moves it to the subdivision at the
        // banks, in the same step.
        QCOMPARE(a.S().Metodologia, 2);
        QCOMPARE(Filho<QComboBox>(a.pagina, "CBMetodologia")->currentIndex(), 2);
        QTest::keyClicks(Filho<TEditNumero>(a.pagina, "EdMargemD"), QStringLiteral("40"));
        emit Filho<TEditNumero>(a.pagina, "EdMargemD")->OnExit();
        QCOMPARE(a.S().MargemE, std::optional(20.0));
        QCOMPARE(a.S().MargemD, std::optional(40.0));
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(3.5);
        Filho<TEditNumero>(a.pagina, "EdIDeclividade")->SetValor(0.0005);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QVERIFY(a.S().A > 0);
        const QString texto = Filho<QLabel>(a.pagina, "LabelRio")->text();
        QVERIFY2(texto.contains(QStringLiteral("Cota da superfície da água:</b> 511,500 m")), qPrintable(texto));
        for (const char* parte : {"Margem esquerda", "Canal", "Margem direita"})
            QVERIFY2(texto.contains(QString::fromUtf8(parte)), parte);
        // A station outside the section is refused and the field shows the one kept.
        a.dialogos.EsperarMensagem(std::nullopt);
        Filho<TEditNumero>(a.pagina, "EdMargemD")->SetValor(75);
        emit Filho<TEditNumero>(a.pagina, "EdMargemD")->OnExit();
        QVERIFY(a.dialogos.RoteiroCumprido());
        QCOMPARE(a.S().MargemD, std::optional(40.0));
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdMargemD")->Valor(), 40.0);
        // Without banks the note says the subdivision has one element.
        Filho<TEditNumero>(a.pagina, "EdMargemE")->clear();
        emit Filho<TEditNumero>(a.pagina, "EdMargemE")->OnExit();
        Filho<TEditNumero>(a.pagina, "EdMargemD")->clear();
        emit Filho<TEditNumero>(a.pagina, "EdMargemD")->OnExit();
        QVERIFY(!a.S().MargemE && !a.S().MargemD);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QVERIFY2(Filho<QLabel>(a.pagina, "LabelRio")->text().contains(QStringLiteral("um único elemento")),
                 qPrintable(Filho<QLabel>(a.pagina, "LabelRio")->text()));
    }

    // A grey "Calcular" names what it waits for: in its hint and, the moment it goes grey, in the status bar.
    void CalcularDesabilitadoDizPorque() {
        Ambiente a;
        DicasDeStatus registro(&a.pagina);
        const QStringList& dicas = registro.Dicas;
        a.pagina.show();
        a.Largura(8);
        a.Inserir(2, 2);
        a.Inserir(6, 2);
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled());
        QVERIFY2(Filho<QPushButton>(a.pagina, "BtICalcular")
                     ->toolTip()
                     .contains(QStringLiteral("Coeficiente de Rugosidade (n)")),
                 qPrintable(Filho<QPushButton>(a.pagina, "BtICalcular")->toolTip()));
        QCOMPARE(Filho<QPushButton>(a.pagina, "BtICalcular")->statusTip(),
                 Filho<QPushButton>(a.pagina, "BtICalcular")->toolTip());
        QVERIFY2(!dicas.isEmpty() && dicas.back().startsWith(QStringLiteral("Calcular: falta")),
                 qPrintable(dicas.join(u'|')));
        a.RugosidadeTodos(0.015);
        QVERIFY(Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled());
        QVERIFY(Filho<QPushButton>(a.pagina, "BtICalcular")->toolTip().isEmpty());
        QCOMPARE(Filho<QPushButton>(a.pagina, "BtICalcular")->statusTip(), QStringLiteral("Calcular"));
    }

    void NaoDesfazALarguraDigitada() {
        Ambiente a;
        a.Largura(6);
        a.Inserir(2, 1);
        QTest::keyClicks(Filho<TEditNumero>(a.pagina, "EdISuperficie"), QStringLiteral("8"));
        a.dialogos.SimNao(kLimpar, false);
        a.pagina.EdISuperficieExit();
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdISuperficie")->text(), QStringLiteral("6,00"));
        QCOMPARE(a.pagina.LarguraSecao(), 6.0);
        QCOMPARE(a.S().Pontos.size(), 3u);
    }

    // After a new project the section has no banks: "Inserir" must wait for a width.
    void NovoProjetoExigeNovaLargura() {
        Ambiente a;
        a.Largura(6);
        a.Inserir(2, 1);
        a.pagina.LimparCamposDados();
        a.S().Zerar();
        a.pagina.LimparSeries();
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtInserirPonto")->isEnabled());
        QCOMPARE(a.pagina.LarguraSecao(), 0.0);
        QVERIFY(Filho<TEditNumero>(a.pagina, "EdISuperficie")->text().isEmpty());
        // The same width as before creates the banks again.
        a.Largura(6);
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {6, 0}}));
        QVERIFY(Filho<QPushButton>(a.pagina, "BtInserirPonto")->isEnabled());
    }

    void DicaDeCoordenadas() {
        Ambiente a;
        a.pagina.resize(780, 470);
        a.pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.pagina));
        QCOMPARE(Filho<QTimer>(a.pagina, "Timer1")->interval(), 1000);
        a.Largura(6);
        a.Inserir(2, 1.5);
        auto* grafico = Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1");
        QTest::mouseClick(grafico->viewport(), Qt::LeftButton, {}, grafico->PosicaoDoPonto(1));
        QVERIFY(Filho<QLineEdit>(a.pagina, "Edit1")->isVisible());
        QCOMPARE(Filho<QLineEdit>(a.pagina, "Edit1")->text(), QStringLiteral("(2 , -1,5)"));
        QVERIFY(Filho<QTimer>(a.pagina, "Timer1")->isActive());
        QVERIFY(Filho<QLineEdit>(a.pagina, "Edit1")->width() >=
                qRound(Filho<QLineEdit>(a.pagina, "Edit1")->text().size() * 5.5));
        QTRY_VERIFY_WITH_TIMEOUT(!Filho<QLineEdit>(a.pagina, "Edit1")->isVisible(), 3000);
        QVERIFY(!Filho<QTimer>(a.pagina, "Timer1")->isActive());
    }

    void DuploCliqueAlteraOPonto() {
        Ambiente a;
        a.pagina.resize(780, 470);
        a.pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.pagina));
        a.Largura(6);
        a.Inserir(2, 1);
        a.Inserir(4, 1.5);
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(1);
        const int antes = a.Passos();
        a.janelas.Depois([](QDialog& d) {
            auto& f = static_cast<TFAltPonto&>(d);
            QCOMPARE(f.IndicePonto, 2);
            QCOMPARE(Filho<TEditNumero>(f, "EdX")->text(), QStringLiteral("4,00"));
            QCOMPARE(Filho<TEditNumero>(f, "EdY")->text(), QStringLiteral("1,50"));
            Filho<TEditNumero>(f, "EdX")->SetValor(3);
            Filho<TEditNumero>(f, "EdY")->SetValor(2);
            Filho<QPushButton>(f, "btAlterar")->click();
        });
        auto* grafico = Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1");
        QTest::mouseDClick(grafico->viewport(), Qt::LeftButton, {}, grafico->PosicaoDoPonto(2));
        QVERIFY(a.janelas.Cumprido());
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {2, -1}, {3, -2}, {6, 0}}));
        QCOMPARE(grafico->PontosSecao(), Coordenadas(a.S()));
        QCOMPARE(grafico->PontosAgua(), (QList<QPointF>{{0, -1}, {6, -1}}));
        QCOMPARE(a.Passos(), antes + 1);
    }

    // Moving the right bank widens the section and its water line; the width field shows the section's width, so
    // leaving it asks nothing.
    void MargemDireitaAlargaASecao() {
        Ambiente a;
        a.Largura(6);
        a.Inserir(3, 1);
        a.janelas.Depois([](QDialog& d) {
            auto& f = static_cast<TFAltPonto&>(d);
            QVERIFY(Filho<TEditNumero>(f, "EdX")->isEnabled());
            QVERIFY(!Filho<TEditNumero>(f, "EdY")->isEnabled());
            Filho<TEditNumero>(f, "EdX")->SetValor(8);
            Filho<QPushButton>(f, "btAlterar")->click();
        });
        a.pagina.IrregularSeries1DblClick(2);
        QCOMPARE(a.pagina.LarguraSecao(), 8.0);
        QCOMPARE(a.S().Pontos.back().X, 8.0);
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosAgua().back().x(), 8.0);
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdISuperficie")->text(), QStringLiteral("8,00"));
        a.pagina.EdISuperficieExit();
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdISuperficie")->text(), QStringLiteral("8,00"));
        QCOMPARE(a.S().Pontos.size(), 3u);
    }

    void EliminarJuntaOsIntervalos() {
        Ambiente a;
        a.Largura(6);
        a.Inserir(2, 1);
        a.Inserir(4, 1);
        a.S().Pontos[2].Rug = 0.02;
        a.S().Pontos[3].Rug = 0.03;
        a.pagina.PreencherCamposDados();
        a.dialogos.EsperarMensagem("Não é possivel eliminar este ponto!");
        a.janelas.Depois([](QDialog& d) {
            auto& f = static_cast<TFAltPonto&>(d);
            Filho<QPushButton>(f, "BtEliminar")->click(); // the left bank stays
            Filho<QPushButton>(f, "btCancelar")->click();
        });
        a.pagina.IrregularSeries1DblClick(0);
        QCOMPARE(a.S().Pontos.size(), 4u);
        a.janelas.Depois([](QDialog& d) { Filho<QPushButton>(static_cast<TFAltPonto&>(d), "BtEliminar")->click(); });
        a.pagina.IrregularSeries1DblClick(2);
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {2, -1}, {6, 0}}));
        QCOMPARE(a.S().Pontos[2].Rug, 0.03);
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosSecao(), Coordenadas(a.S()));
    }

    void RugosidadeDosIntervalosHabilitaOCalculo() {
        Ambiente a;
        a.Largura(8);
        a.Inserir(2, 2);
        QVERIFY(Filho<QPushButton>(a.pagina, "BtDefinirRugosidade")->isEnabled());
        a.Inserir(6, 2);
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled());
        Filho<QPushButton>(a.pagina, "BtIRelatorio")->setEnabled(true);
        a.RugosidadeTodos(0.015);
        QVERIFY(Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled());
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtIRelatorio")->isEnabled());
        for (std::size_t k = 1; k < 4; ++k)
            QCOMPARE(a.S().Pontos[k].Rug, 0.015);

        // A new point leaves an interval without roughness: leaving the window with it disables Calcular.
        a.Inserir(4, 2);
        a.dialogos.SimNao("Existe valor de rugosidade inválido. Deseja realmente sair?", true);
        a.janelas.Depois([](QDialog& d) {
            auto& f = static_cast<TFDefinirRugosidade&>(d);
            QCOMPARE(f.TextosRugosidade(), (std::vector<std::string>{"0,015", "", "0,015", "0,015"}));
            Filho<QPushButton>(f, "BtSair")->click();
        });
        Filho<QPushButton>(a.pagina, "BtDefinirRugosidade")->click();
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled());
        QCOMPARE(a.S().Pontos[3].Rug, 0.015);
    }

    void IncognitaMudaOsCampos() {
        Ambiente a;
        a.Largura(8);
        a.Inserir(2, 2);
        a.Inserir(6, 2);
        Filho<QPushButton>(a.pagina, "BtIRelatorio")->setEnabled(true);
        a.Incognita(3);
        QCOMPARE(a.projeto.IndIncognita, 3);
        QCOMPARE(a.S().Incognita, 3);
        QVERIFY(!Filho<TEditNumero>(a.pagina, "EdIRugosidade")->isHidden());
        QVERIFY(!Filho<QLabel>(a.pagina, "Label67")->isHidden());
        // The unknown is an output that can still be selected and copied: read-only, not disabled.
        QVERIFY(Filho<TEditNumero>(a.pagina, "EdIRugosidade")->isReadOnly() &&
                Filho<TEditNumero>(a.pagina, "EdIRugosidade")->isEnabled());
        QVERIFY(Amarelo(Filho<TEditNumero>(a.pagina, "EdIRugosidade")));
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtDefinirRugosidade")->isEnabled());
        QVERIFY(Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled());
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtIRelatorio")->isEnabled());
        QVERIFY(!Filho<TEditNumero>(a.pagina, "EdIVazao")->isReadOnly());

        a.Incognita(1);
        QVERIFY(Filho<TEditNumero>(a.pagina, "EdIRugosidade")->isHidden());
        QVERIFY(!Filho<TEditNumero>(a.pagina, "EdIRugosidade")->isReadOnly());
        QVERIFY(!Amarelo(Filho<TEditNumero>(a.pagina, "EdIRugosidade")));
        QVERIFY(Filho<TEditNumero>(a.pagina, "EdIAltura")->isReadOnly());
        QVERIFY(Amarelo(Filho<TEditNumero>(a.pagina, "EdIAltura")));
        QVERIFY(Filho<QPushButton>(a.pagina, "BtDefinirRugosidade")->isEnabled());
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled()); // no interval roughness yet
        QCOMPARE(a.projeto.IndIncognita, 1);

        const int antes = a.Passos();
        a.Metodologia(1);
        QCOMPARE(a.Passos(), antes + 1);
        QCOMPARE(a.pagina.TextoMetodologia(), QStringLiteral("Fatias verticais em cada ponto"));
        QCOMPARE(a.pagina.TextoIncognita(), QStringLiteral("Profundidade Normal"));
    }

    void ChecagensDoCalculoEmOrdem() {
        Ambiente a;
        a.Trapezio();
        // Unknown depth: the discharge is checked first, the depth not at all.
        a.Incognita(1);
        Filho<QPushButton>(a.pagina, "BtICalcular")->setEnabled(true);
        a.dialogos.EsperarMensagem("A vazão deve ser maior do que zero!");
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        Filho<TEditNumero>(a.pagina, "EdIVazao")->SetValor(2);
        a.dialogos.EsperarMensagem("A declividade deve ser maior do que zero!");
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        // Unknown discharge with an empty discharge field: the depth is the next check.
        a.Incognita(0);
        Filho<TEditNumero>(a.pagina, "EdIVazao")->clear();
        a.dialogos.EsperarMensagem("A altura deve ser maior do que zero!");
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(1);
        a.dialogos.EsperarMensagem("A declividade deve ser maior do que zero!");
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QVERIFY(Filho<QLabel>(a.pagina, "EdIArea")->text().isEmpty());
        QVERIFY(Filho<TGraficoVazaoProfundidade>(a.pagina, "IrregularChart2")->IrregularSeries4->points().isEmpty());
    }

    void VazaoPelosDoisMetodos() {
        Ambiente a;
        a.Trapezio();
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(1);
        Filho<TEditNumero>(a.pagina, "EdIComprimento")->SetValor(100);
        // Enter in a field runs "Calcular".
        QTest::keyClicks(Filho<TEditNumero>(a.pagina, "EdIDeclividade"), QStringLiteral("0,001"));
        QTest::keyClick(Filho<TEditNumero>(a.pagina, "EdIDeclividade"), Qt::Key_Return);
        // The solved discharge is shown with the field's decimals, and the field keeps it whole.
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdIVazao")->text(), QStringLiteral("8,56"));
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdIVazao")->Valor(), a.S().Q);
        QCOMPARE(Filho<QLabel>(a.pagina, "EdIArea")->text(), QStringLiteral("5,0000"));
        QCOMPARE(Filho<QLabel>(a.pagina, "EdIPerimetro")->text(), QStringLiteral("6,828"));
        // A new section is natural: no earthwork until it is marked as dug, which is an edit like any other.
        QVERIFY(!Filho<QLabel>(a.pagina, "EdIMovTerra")->isVisibleTo(&a.pagina));
        Filho<QCheckBox>(a.pagina, "CkEscavada")->click();
        QVERIFY(a.S().Escavada);
        QVERIFY(Filho<QLabel>(a.pagina, "EdIArea")->text().isEmpty());
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QVERIFY(Filho<QLabel>(a.pagina, "EdIMovTerra")->isVisibleTo(&a.pagina));
        QCOMPARE(Filho<QLabel>(a.pagina, "EdIMovTerra")->text(), QStringLiteral("500,000"));
        QCOMPARE(Filho<QLabel>(a.pagina, "EdIRegime")->text(), QStringLiteral("Subcrítico"));
        QVERIFY(Filho<QPushButton>(a.pagina, "BtIRelatorio")->isEnabled());
        const double velocidade = a.S().Q / 5.0;
        QCOMPARE(Filho<QLabel>(a.pagina, "EdIVelocidade")->text(),
                 QString::number(velocidade, 'f', 3).replace(u'.', u','));

        a.Metodologia(1);
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtIRelatorio")->isEnabled());
        QVERIFY(
            Filho<QLabel>(a.pagina, "EdIArea")->text().isEmpty()); // the results went with the method they came from
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdIVazao")->text(), QStringLiteral("9,49"));
        QVERIFY(std::fabs(a.S().Q - 300.0 * std::sqrt(0.001)) < 0.01);
    }

    void CurvasAposOCalculo() {
        Ambiente a;
        a.Trapezio();
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(1);
        Filho<TEditNumero>(a.pagina, "EdIDeclividade")->SetValor(0.001);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        const auto divisao = Filho<TGraficoVazaoProfundidade>(a.pagina, "IrregularChart2")->IrregularSeries4->points();
        const auto convencional =
            Filho<TGraficoVazaoProfundidade>(a.pagina, "IrregularChart2")->IrregularSeries5->points();
        QVERIFY(divisao.size() == 99 || divisao.size() == 100);
        QCOMPARE(convencional.size(), divisao.size());
        QVERIFY(std::fabs(divisao.front().x() - 0.02) < 1e-12);
        QVERIFY(divisao.back().x() <= 2.0 && divisao.back().x() > 1.97);
        for (qsizetype k = 0; k < divisao.size(); ++k) {
            QCOMPARE(divisao[k].x(), convencional[k].x());
            QVERIFY2(divisao[k].y() > convencional[k].y(), qPrintable(QString::number(divisao[k].x())));
        }
        QVERIFY(std::fabs(divisao[49].x() - 1.0) < 1e-9);
        QVERIFY(std::fabs(divisao[49].y() - 300.0 * std::sqrt(0.001)) < 0.005);
        QVERIFY(std::fabs(convencional[49].y() - 270.80 * std::sqrt(0.001)) < 0.005);
    }

    void ProfundidadeRedesenhaAAgua() {
        Ambiente a;
        a.Trapezio();
        a.Incognita(1);
        Filho<QPushButton>(a.pagina, "BtICalcular")->setEnabled(true);
        Filho<TEditNumero>(a.pagina, "EdIVazao")->SetValor(8.56);
        Filho<TEditNumero>(a.pagina, "EdIDeclividade")->SetValor(0.001);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QVERIFY(std::fabs(a.S().H - 1.0) < 0.005);
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdIAltura")->Valor(), a.S().H);
        const auto agua = Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosAgua();
        QCOMPARE(agua.size(), 2);
        QCOMPARE(agua[0].y(), a.S().H - 2.0);
        QCOMPARE(agua[1].x(), 8.0);
    }

    void DeclividadeComecaEmUmDecimo() {
        Ambiente a;
        a.Trapezio();
        a.Incognita(2);
        Filho<QPushButton>(a.pagina, "BtICalcular")->setEnabled(true);
        Filho<TEditNumero>(a.pagina, "EdIVazao")->SetValor(8.56);
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(1);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QVERIFY(std::fabs(a.S().I - 0.001) < 0.00002);
        // Not "0,0010": the field shows the solved slope with two significant digits beyond its four decimals.
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdIDeclividade")->text(), QStringLiteral("0,00100"));
        QVERIFY(Filho<TGraficoVazaoProfundidade>(a.pagina, "IrregularChart2")->IrregularSeries5->points().size() >= 99);
    }

    void RugosidadeUnicaSemRugosidadeDosIntervalos() {
        Ambiente a;
        a.Largura(8);
        a.Inserir(2, 2);
        a.Inserir(6, 2);
        a.Incognita(3);
        Filho<TEditNumero>(a.pagina, "EdIVazao")->SetValor(8.5634);
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(1);
        Filho<TEditNumero>(a.pagina, "EdIDeclividade")->SetValor(0.001);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click(); // no interval warning for this unknown
        QVERIFY(std::fabs(a.S().n - 0.015) < 0.0002);
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdIRugosidade")->Valor(), a.S().n);
        // The curves show the section with the solved coefficient on every interval.
        const auto convencional =
            Filho<TGraficoVazaoProfundidade>(a.pagina, "IrregularChart2")->IrregularSeries5->points();
        QVERIFY(convencional.size() >= 99);
        QVERIFY(std::fabs(convencional[49].y() - 8.5634) < 0.1);
    }

    void RugosidadeInvalidaAvisaEOMotorRecusa() {
        Ambiente a;
        a.Trapezio();
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(1);
        Filho<TEditNumero>(a.pagina, "EdIDeclividade")->SetValor(0.001);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        const QString area = Filho<QLabel>(a.pagina, "EdIArea")->text();
        a.Inserir(4, 2); // splits the bed: the interval (2, -2) -> (4, -2) has no coefficient
        // "Calcular" now waits for that n and says so; no earlier result stays beside the new section.
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled());
        QVERIFY(Filho<QPushButton>(a.pagina, "BtICalcular")
                    ->toolTip()
                    .contains(QStringLiteral("Coeficiente de Rugosidade")));
        QVERIFY(!area.isEmpty() && Filho<QLabel>(a.pagina, "EdIArea")->text().isEmpty());
        // Run all the same, the page warns and the engine refuses, naming the interval.
        a.dialogos.EsperarMensagem("Existe rugosidade inválida!");
        a.dialogos.EsperarMensagem(std::nullopt);
        a.pagina.BtICalcularClick();
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtIRelatorio")->isEnabled() && !a.Calc().Calculado);
    }

    // Water above the banks stands against vertical walls at the ends, said on the page: the trapezoid at 3 m holds
    // its 12 m² and 8 m × 1 m above them. A critical depth above the banks is found against the same walls.
    void AcimaDasMargensAAguaEncostaEmParedes() {
        Ambiente a;
        a.Trapezio();
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(3);
        Filho<TEditNumero>(a.pagina, "EdIDeclividade")->SetValor(0.001);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QCOMPARE(Filho<QLabel>(a.pagina, "EdIArea")->text(), QStringLiteral("20,0000"));
        QVERIFY2(Filho<QLabel>(a.pagina, "LabelAvisos")->text().contains(QStringLiteral("paredes verticais")),
                 qPrintable(Filho<QLabel>(a.pagina, "LabelAvisos")->text()));
        QVERIFY(Filho<QPushButton>(a.pagina, "BtIRelatorio")->isEnabled());

        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(2);
        Filho<TEditNumero>(a.pagina, "EdIDeclividade")->SetValor(0.5);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QVERIFY(a.S().Yc > 2);
        // Above 2 m the section is a rectangle 8 m wide over 12 m²: A³/S = Q²/g there.
        const double A = 12 + 8 * (a.S().Yc - 2);
        QVERIFY(std::fabs(A * A * A / 8 - a.S().Q * a.S().Q / 9.81) < 1e-3 * a.S().Q * a.S().Q / 9.81);
        QCOMPARE(Filho<QLabel>(a.pagina, "EdIProfCrit")->text(), QString::number(a.S().Yc, 'f', 3).replace(u'.', u','));
        QCOMPARE(Filho<QLabel>(a.pagina, "EdIRegime")->text(), QStringLiteral("Supercrítico"));
    }

    // A surveyed river section pasted as elevations: a levee beside the lower (left) end and a high island between two
    // troughs. Every point is kept, one water level stands across the section, and the drawing shows water on both
    // sides of the island and none on it. By hand at 3 m above the bed (elevation 100): the left trough's water runs
    // from x = 2 + 2·2.5/4.5 to 11 + 2·1/3, the right one's from 13 + 2·2/3 to 23 + 3·1.5/4.5.
    void LevantamentoComDiqueEIlhaMostraAguaDosDoisLados() {
        Ambiente a;
        a.pagina.resize(1000, 640);
        a.pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.pagina));
        a.Largura(6);
        a.dialogos.EsperarMensagem(std::nullopt);
        QGuiApplication::clipboard()->setText(
            QStringLiteral("Estaca;Cota;n\n0;101;\n2;102,5;0,035\n4;98;0,035\n8;97,5;0,03\n11;99;0,03\n"
                           "13;102;0,05\n15;99;0,05\n19;97;0,03\n23;98,5;0,03\n26;103;0,035\n"));
        QTest::keyClick(Filho<TTabelaPontos>(a.pagina, "TabelaPontos"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(int(a.S().Pontos.size()), 10);
        QCOMPARE(a.S().Pontos[1].Y, 1.5); // the levee
        QCOMPARE(a.S().Pontos[5].Y, 1.0); // the island
        QCOMPARE(a.S().Pontos[9].Y, 2.0); // the higher end
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(3);
        a.pagina.EdIAlturaExit(); // leaving the field draws the water
        Filho<TEditNumero>(a.pagina, "EdIDeclividade")->SetValor(0.001);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QVERIFY(a.S().A > 0);
        const double esquerda = (11 + 2.0 / 3) - (2 + 2 * 2.5 / 4.5);
        const double direita = (23 + 3 * 1.5 / 4.5) - (13 + 2 * 2.0 / 3);
        QVERIFY(std::fabs(a.S().S - (esquerda + direita)) < 1e-9);

        auto* grafico = Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1");
        QCOMPARE(grafico->PontosAgua(), (QList<QPointF>{{0, -1}, {26, -1}})); // the level across the section
        Filho<QTabWidget>(a.pagina, "PageControl1")->setCurrentWidget(Filho<QWidget>(a.pagina, "TSSulvo"));
        QApplication::processEvents();
        const QImage imagem = grafico->grab().toImage();
        const PlanoDesenho plano = grafico->Plano();
        auto cor = [&](double x, double y) {
            const QPointF q = plano.Ponto(x, y);
            return imagem.pixelColor(q.toPoint());
        };
        // 0.2 m below the surface (Y = -1.2) in each trough: water; on the island: not.
        const QColor agua = cor(7, -1.2);
        QVERIFY2(agua.blue() > agua.red() + 40, qPrintable(agua.name()));
        QCOMPARE(cor(19, -1.2), agua);
        QVERIFY(cor(13, 0.5) != agua);
        QVERIFY(cor(13.5, -1.2) != agua); // the island's ground at the same depth, below the water level
    }

    void LeituraDosCampos() {
        Ambiente a;
        a.Largura(8);
        a.Incognita(2);
        a.Metodologia(1);
        Filho<TEditNumero>(a.pagina, "EdIVazao")->SetValor(3.5);
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(1.25);
        Filho<TEditNumero>(a.pagina, "EdIComprimento")->SetValor(120);
        a.pagina.LerCamposDados();
        QCOMPARE(a.S().Q, 3.5);
        QCOMPARE(a.S().H, 1.25);
        QCOMPARE(a.S().I, 0.0);
        QCOMPARE(a.S().Comp, 120.0);
        QCOMPARE(a.Calc().LarguraSecao, 8.0);
        QCOMPARE(a.S().n, 0.0);
        QCOMPARE(a.S().Metodologia, 1);
        QCOMPARE(a.S().Incognita, 2);
    }

    void PreenchimentoDeUmProjetoAberto() {
        Ambiente a;
        a.S().Pontos = {{0, 0, 0}, {2, -2, 0.015}, {6, -2, 0.015}, {8, 0, 0.015}};
        a.Calc().LarguraSecao = 8;
        a.S().H = 1;
        a.S().I = 0.001;
        a.S().Comp = 50;
        a.S().Incognita = 0;
        a.S().Metodologia = 1;
        a.projeto.IndIncognita = 2;
        a.pagina.PreencherCamposDados();
        QCOMPARE(Filho<QComboBox>(a.pagina, "CbIncognitaIrregular")->currentIndex(), 0);
        QCOMPARE(a.projeto.IndIncognita, 0);
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdISuperficie")->text(), QStringLiteral("8,00"));
        QCOMPARE(a.pagina.LarguraSecao(), 8.0);
        QVERIFY(Filho<QPushButton>(a.pagina, "BtInserirPonto")->isEnabled());
        QVERIFY(Filho<TEditNumero>(a.pagina, "EdIVazao")->text().isEmpty());
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdIAltura")->text(), QStringLiteral("1,000"));
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdIDeclividade")->text(), QStringLiteral("0,0010"));
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdIComprimento")->text(), QStringLiteral("50,0"));
        QCOMPARE(Filho<QComboBox>(a.pagina, "CBMetodologia")->currentIndex(), 1);
        QVERIFY(Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled());
        QVERIFY(Filho<QPushButton>(a.pagina, "BtDefinirRugosidade")->isEnabled());
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosSecao(), Coordenadas(a.S()));
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosAgua(),
                 (QList<QPointF>{{0, -1}, {8, -1}}));
        // Loaded and calculated as it was saved.
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdIVazao")->text(), QStringLiteral("9,49"));
    }

    // A compound section opened with the subdivision: the bank stations set by a right-click on a point of the
    // chart and from the point table, marked in both and undone like a point edit; after "Calcular" every
    // method's discharge side by side, the velocity coefficient and the spread's warning.
    void SubdivisaoComMargensEMetodosLadoALado() {
        Ambiente a;
        a.pagina.resize(1100, 640);
        a.pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.pagina));
        // Overbanks 1 m deep with n = 0.05, a main channel 3 m deep between x = 7 and 13 with n = 0.03.
        a.S().Pontos = {{0, 0, 0},      {4, -1, 0.05},  {7, -1, 0.05},  {8, -3, 0.03},
                        {12, -3, 0.03}, {13, -1, 0.03}, {16, -1, 0.05}, {20, 0, 0.05}};
        a.Calc().LarguraSecao = 20;
        a.S().H = 2.5;
        a.S().I = 0.001;
        a.S().Metodologia = 2;
        a.pagina.PreencherCamposDados();
        QCOMPARE(Filho<QComboBox>(a.pagina, "CBMetodologia")->currentIndex(), 2);
        QCOMPARE(Filho<QComboBox>(a.pagina, "CBMetodologia")->currentText(),
                 QStringLiteral("Subdivisão nas margens e mudanças de n"));

        auto* grafico = Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1");
        auto* modelo = Filho<TTabelaPontos>(a.pagina, "TabelaPontos")->model();
        const int antes = a.Passos();
        EscolherNoMenu("AcMargemEsquerda");
        QTest::mouseClick(grafico->viewport(), Qt::RightButton, {}, grafico->PosicaoDoPonto(2));
        QCOMPARE(a.S().MargemE, std::optional<double>(7));
        QCOMPARE(grafico->MargemEsquerda(), std::optional<double>(7));
        QCOMPARE(modelo->headerData(2, Qt::Vertical).toString(), QStringLiteral("3 E"));
        QCOMPARE(modelo->headerData(2, Qt::Vertical, Qt::ToolTipRole).toString(), QStringLiteral("Margem esquerda"));
        QVERIFY(a.Passos() > antes);
        // The right bank cannot stand left of the left one.
        a.dialogos.EsperarMensagem("A margem direita deve ficar à direita da margem esquerda.");
        QVERIFY(!Filho<TEditorPontos>(a.pagina, "EditorPontos")->DefinirMargemDireita(1));
        QVERIFY(Filho<TEditorPontos>(a.pagina, "EditorPontos")->DefinirMargemDireita(5));
        QCOMPARE(modelo->headerData(5, Qt::Vertical).toString(), QStringLiteral("6 D"));
        a.Desfazer();
        QVERIFY(!a.S().MargemD && !grafico->MargemDireita());
        QCOMPARE(modelo->headerData(5, Qt::Vertical).toInt(), 6);
        a.Refazer();
        QCOMPARE(grafico->MargemDireita(), std::optional<double>(13));
        // A station follows its point when the point moves and goes when it is deleted, in the same undo step.
        QVERIFY(modelo->setData(modelo->index(2, 0), 6.5));
        QCOMPARE(a.S().MargemE, std::optional<double>(6.5));
        QCOMPARE(modelo->headerData(2, Qt::Vertical).toString(), QStringLiteral("3 E"));
        a.Desfazer();
        QCOMPARE(a.S().Pontos[2].X, 7.0);
        QCOMPARE(a.S().MargemE, std::optional<double>(7));
        a.dialogos.EsperarMensagem(
            "A margem direita do canal principal estava num ponto que não existe mais e voltou à extremidade "
            "direita da seção.");
        QVERIFY(Filho<TEditorPontos>(a.pagina, "EditorPontos")->Excluir({5}));
        QVERIFY(!a.S().MargemD && !grafico->MargemDireita());
        a.Desfazer();
        QCOMPARE(a.S().Pontos.size(), std::size_t{8});
        QCOMPARE(a.S().MargemD, std::optional<double>(13));

        // The notes that come with the results (the flow split, any warning) have a band of their own: "Calcular" and
        // "Ajuda" stay where the pointer aims at them.
        a.pagina.resize(900, 600);
        a.pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.pagina));
        const QRect calcularAntes = Filho<QPushButton>(a.pagina, "BtICalcular")->geometry();
        const QRect ajudaAntes = Filho<QPushButton>(a.pagina, "Button2")->geometry();
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QTest::qWait(20);
        QVERIFY(!Filho<QLabel>(a.pagina, "LabelRio")->text().isEmpty());
        QVERIFY(Filho<QLabel>(a.pagina, "LabelRio")->isVisibleTo(&a.pagina));
        QCOMPARE(Filho<QPushButton>(a.pagina, "BtICalcular")->geometry(), calcularAntes);
        QCOMPARE(Filho<QPushButton>(a.pagina, "Button2")->geometry(), ajudaAntes);
        // By hand at 0.5 m over the overbanks: each overbank A = 2 m², P = 3 + √4.25 m, K = 21.539; the channel
        // A = 13 m², P = 4 + 2√5 m, K = 576.486; Q = 619.564·√0.001; α = Σ(K³/A²)/(K³/A²) over the three.
        QVERIFY2(std::fabs(a.S().Q - 19.5923) < 5e-4, qPrintable(QString::number(a.S().Q, 'f', 6)));
        QVERIFY(std::fabs(a.S().Alfa - 1.38366) < 5e-5);
        QVERIFY(Filho<QLabel>(a.pagina, "EdIAlfa")->isVisible());
        QCOMPARE(Filho<QLabel>(a.pagina, "EdIAlfa")->text(), QString::fromStdString(FormatarFixo(a.S().Alfa, 3, ',')));
        QTableWidget* grade =
            Filho<QTableWidget>(Filho<TTabelaMetodos>(a.pagina, "TabelaMetodos"), "TabelaMetodosGrade");
        QCOMPARE(grade->rowCount(), 6);
        QCOMPARE(grade->item(2, 0)->text(), QStringLiteral("Subdivisão nas margens e mudanças de n"));
        QCOMPARE(grade->item(2, 1)->text(), QString::fromStdString(FormatarFixo(a.S().Q, 3, ',')));
        QVERIFY(grade->item(2, 0)->font().bold() && !grade->item(0, 0)->font().bold());
        QCOMPARE(grade->item(1, 2)->text(), QStringLiteral("—")); // the slices have no single n
        double menor = 1e300, maior = 0;
        for (int k = 0; k < grade->rowCount(); ++k) {
            const double q = LerReal(grade->item(k, 1)->text().toStdString()).value_or(-1);
            menor = std::min(menor, q);
            maior = std::max(maior, q);
        }
        QVERIFY(menor > 0);
        const bool avisa =
            Filho<QLabel>(a.pagina, "LabelAvisos")->text().contains(QStringLiteral("A maior vazão dos métodos excede"));
        QCOMPARE(avisa, (maior - menor) / menor > 0.1 + 1e-3);
        QVERIFY(Filho<QLabel>(Filho<TTabelaMetodos>(a.pagina, "TabelaMetodos"), "DispersaoMetodos")
                    ->text()
                    .endsWith(QStringLiteral(" %")));
        // The discharge-depth chart carries the third method.
        QCOMPARE(Filho<TGraficoVazaoProfundidade>(a.pagina, "IrregularChart2")->IrregularSeries6->points().size(),
                 Filho<TGraficoVazaoProfundidade>(a.pagina, "IrregularChart2")->IrregularSeries4->points().size());

        // Back to the conventional method: no α; the comparison stays, with that row in bold.
        a.Metodologia(0);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QVERIFY(!Filho<QLabel>(a.pagina, "EdIAlfa")->isVisible());
        QVERIFY(grade->item(0, 0)->font().bold());

        // Narrow, the results are a tab: "Calcular" brings it forward with the notes under the results, in one
        // column, and the buttons stay where they were.
        a.Metodologia(2);
        a.pagina.Dispor(Arranjo::Estreito);
        Filho<QTabWidget>(a.pagina, "PageControl1")->setCurrentWidget(Filho<QWidget>(a.pagina, "TSSulvo"));
        QTest::qWait(20);
        const QRect calcularEstreito = Filho<QPushButton>(a.pagina, "BtICalcular")->geometry();
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        QTest::qWait(20);
        QCOMPARE(Filho<QTabWidget>(a.pagina, "PageControl1")->currentWidget(),
                 Filho<QWidget>(a.pagina, "TSResultados"));
        a.pagina.Ativar(); // the window active again after a warning: the results stay in front
        QCOMPARE(Filho<QTabWidget>(a.pagina, "PageControl1")->currentWidget(),
                 Filho<QWidget>(a.pagina, "TSResultados"));
        QVERIFY(Filho<QLabel>(a.pagina, "LabelRio")->isVisible());
        QCOMPARE(Filho<QLabel>(a.pagina, "EdIArea")->x(), Filho<QLabel>(a.pagina, "EdIRegime")->x());
        QCOMPARE(Filho<QPushButton>(a.pagina, "BtICalcular")->geometry(), calcularEstreito);
    }

    void PreenchimentoSemMargensNaoOfereceInserir() {
        Ambiente a;
        a.Calc().LarguraSecao = 6; // a width saved without its banks
        a.pagina.PreencherCamposDados();
        QCOMPARE(a.pagina.LarguraSecao(), 6.0);
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtInserirPonto")->isEnabled());
        // "Limpar" creates them.
        a.dialogos.SimNao(kLimpar, true);
        Filho<QPushButton>(a.pagina, "BtLimpar")->click();
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {6, 0}}));
        QVERIFY(Filho<QPushButton>(a.pagina, "BtInserirPonto")->isEnabled());
    }

    void LimpezaDosCampos() {
        Ambiente a;
        a.Trapezio();
        a.Incognita(3);
        Filho<TEditNumero>(a.pagina, "EdIAltura")->SetValor(1);
        Filho<TEditNumero>(a.pagina, "EdIDeclividade")->SetValor(0.001);
        Filho<TEditNumero>(a.pagina, "EdIVazao")->SetValor(8);
        Filho<QPushButton>(a.pagina, "BtICalcular")->click();
        // As the window closes a project: the project emptied, then the page.
        a.projeto.Zerar();
        a.pagina.LimparCamposDados();
        for (QLineEdit* campo : {static_cast<QLineEdit*>(Filho<TEditNumero>(a.pagina, "EdIVazao")),
                                 static_cast<QLineEdit*>(Filho<TEditNumero>(a.pagina, "EdIAltura")),
                                 static_cast<QLineEdit*>(Filho<TEditNumero>(a.pagina, "EdIDeclividade")),
                                 static_cast<QLineEdit*>(Filho<TEditNumero>(a.pagina, "EdIRugosidade")),
                                 static_cast<QLineEdit*>(Filho<TEditNumero>(a.pagina, "EdISuperficie"))})
            QVERIFY(campo->text().isEmpty());
        QVERIFY(Filho<QLabel>(a.pagina, "EdIArea")->text().isEmpty());
        QVERIFY(Filho<QLabel>(a.pagina, "EdIProfCrit")->text().isEmpty());
        QCOMPARE(Filho<QComboBox>(a.pagina, "CbIncognitaIrregular")->currentIndex(), 0);
        QCOMPARE(Filho<QComboBox>(a.pagina, "CBMetodologia")->currentIndex(), 0);
        QVERIFY(Filho<TEditNumero>(a.pagina, "EdIRugosidade")->isHidden());
        QVERIFY(Amarelo(Filho<TEditNumero>(a.pagina, "EdIVazao")));
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtICalcular")->isEnabled());
        QVERIFY(!Filho<QPushButton>(a.pagina, "BtIRelatorio")->isEnabled());
    }

    // Typing is an edit once the field is handed to the project: one step; the point fields are no input of the
    // calculation; a field undoes its own typing.
    void TeclasSaoUmPassoAoConfirmar() {
        Ambiente a;
        QTest::keyClicks(Filho<TEditNumero>(a.pagina, "EdIDeclividade"), QStringLiteral("5"));
        QCOMPARE(a.Passos(), 0);
        a.pagina.ConfirmarEdicao();
        QCOMPARE(a.Passos(), 1);
        QCOMPARE(a.S().I, 5.0);
        a.pagina.ConfirmarEdicao();
        QCOMPARE(a.Passos(), 1);
        QTest::keyClicks(Filho<TEditNumero>(a.pagina, "EdX"), QStringLiteral("a"));
        QTest::keyClicks(Filho<TEditNumero>(a.pagina, "EdY"), QStringLiteral("1,"));
        QTest::keyClick(Filho<TEditNumero>(a.pagina, "EdY"), Qt::Key_Backspace);
        QTest::keySequence(Filho<TEditNumero>(a.pagina, "EdY"), QKeySequence::Undo);
        QCOMPARE(Filho<TEditNumero>(a.pagina, "EdY")->text(), QStringLiteral("1,"));
        a.pagina.ConfirmarEdicao();
        QCOMPARE(a.Passos(), 1);
        QCOMPARE(a.pagina.CamposNumericos().size(), 8u);
    }

    // The point table beside the chart: edits in place under the editor's rules, rows inserted and deleted, the
    // chart's marker in step with the selection, and every edit undone and redone.
    void TabelaDePontosComDesfazer() {
        Ambiente a;
        a.pagina.resize(900, 560);
        a.pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.pagina));
        a.Largura(6);
        a.Inserir(2, 1);
        a.Inserir(4, 1.5);
        auto* tabela = Filho<TTabelaPontos>(a.pagina, "TabelaPontos");
        auto* modelo = tabela->model();
        auto celula = [&](int l, int c) { return modelo->index(l, c); };
        QCOMPARE(modelo->rowCount(), 4);
        QCOMPARE(celula(2, 1).data().toString(), QStringLiteral("-1,50"));
        QVERIFY(!(celula(0, 0).flags() & Qt::ItemIsEditable)); // the left bank is fixed
        QVERIFY(!(celula(3, 1).flags() & Qt::ItemIsEditable)); // the right bank stays at Y = 0

        // Typed into the cell as the user does.
        tabela->setFocus();
        tabela->setCurrentIndex(celula(2, 0));
        QTest::keyClick(tabela, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {2, -1}, {3, -1.5}, {6, 0}}));
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosSecao(), Coordenadas(a.S()));

        // Refused, each with the editor's message, the section unchanged.
        const std::tuple<int, int, double, std::string> recusas[] = {
            {1, 0, 3.5, "Largura inválida!"}, {2, 0, 7, "A largura é maior que a largura total do canal"}};
        for (const auto& [l, c, v, mensagem] : recusas) {
            a.dialogos.EsperarMensagem(mensagem);
            QVERIFY(!modelo->setData(celula(l, c), v));
        }
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {2, -1}, {3, -1.5}, {6, 0}}));
        QVERIFY(modelo->setData(celula(1, 2), 0.02));
        QCOMPARE(a.S().Pontos[1].Rug, 0.02);

        // Insert adds a point halfway along the current interval; Delete refuses a bank and deletes the rest.
        tabela->setCurrentIndex(celula(1, 0));
        QTest::keyClick(tabela, Qt::Key_Insert);
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {2, -1}, {2.5, -1.25}, {3, -1.5}, {6, 0}}));
        a.dialogos.EsperarMensagem("Não é possivel eliminar este ponto!");
        tabela->setCurrentIndex(celula(4, 0));
        QTest::keyClick(tabela, Qt::Key_Delete);
        QCOMPARE(a.S().Pontos.size(), 5u);
        tabela->setCurrentIndex(celula(1, 0));
        QTest::keyClick(tabela, Qt::Key_Delete);
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {2.5, -1.25}, {3, -1.5}, {6, 0}}));

        // The selected row is ringed on the chart, and a click on a point of the chart selects its row.
        tabela->setCurrentIndex(celula(2, 1));
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontoDestacado(), 2);
        auto* grafico = Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1");
        QTest::mouseClick(grafico->viewport(), Qt::LeftButton, {}, grafico->PosicaoDoPonto(1));
        QCOMPARE(tabela->currentIndex().row(), 1);
        QCOMPARE(grafico->PontoDestacado(), 1);

        // Ctrl+Z steps back through every edit, the two "Inserir" included; Ctrl+Y goes forward again.
        const QList<QList<QPointF>> passos = {{{0, 0}, {2, -1}, {2.5, -1.25}, {3, -1.5}, {6, 0}}, // delete undone
                                              {{0, 0}, {2, -1}, {3, -1.5}, {6, 0}},               // insert undone
                                              {{0, 0}, {2, -1}, {3, -1.5}, {6, 0}},               // roughness undone
                                              {{0, 0}, {2, -1}, {4, -1.5}, {6, 0}},               // typed X undone
                                              {{0, 0}, {2, -1}, {6, 0}},
                                              {{0, 0}, {6, 0}}};
        const int antes = a.Passos();
        tabela->setFocus();
        for (const auto& esperado : passos) {
            QTest::keyClick(tabela, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(Coordenadas(a.S()), esperado);
            QCOMPARE(grafico->PontosSecao(), esperado);
        }
        QCOMPARE(a.S().Pontos[1].Rug, 0.0);
        QCOMPARE(a.projeto.TextoDesfazer(), std::string("Nova seção"));
        QCOMPARE(a.Passos(), antes);
        for (int k = 0; k < 6; ++k)
            QTest::keyClick(tabela, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {2.5, -1.25}, {3, -1.5}, {6, 0}}));
        QCOMPARE(modelo->rowCount(), 4);
        // Ground above the lower end (a levee, an island) is accepted.
        QVERIFY(modelo->setData(celula(2, 1), 0.5));
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {2.5, -1.25}, {3, 0.5}, {6, 0}}));
    }

    // The keys of the point table as a careless user presses them. A refused value, whether Enter, Tab or a click
    // on another cell commits it, gives its message once and comes back in its cell, selected, for another try;
    // Escape gives up; F2 edits the cell even when the window has F2 for something else; Ctrl+Z undoes inside
    // an open cell first and the committed edits after.
    void TabelaDePontosTeclas() {
        Ambiente a;
        a.pagina.resize(900, 560);
        a.pagina.show();
        a.pagina.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&a.pagina));
        a.Largura(6);
        a.Inserir(2, 1);
        a.Inserir(4, 1.5);
        a.dialogos.laco = true;
        // The main window's "Novo" has F2 too: never from inside the table.
        QAction novo(QStringLiteral("Novo"), &a.pagina);
        novo.setShortcut(Qt::Key_F2);
        a.pagina.addAction(&novo);
        int novos = 0;
        connect(&novo, &QAction::triggered, [&novos] { ++novos; });

        auto* tabela = Filho<TTabelaPontos>(a.pagina, "TabelaPontos");
        auto* modelo = tabela->model();
        auto celula = [&](int l, int c) { return modelo->index(l, c); };
        auto campo = [] { return qobject_cast<TEditNumero*>(QApplication::focusWidget()); };
        const QList<QPointF> inicial{{0, 0}, {2, -1}, {4, -1.5}, {6, 0}};
        // Types `texto` over the cell's value and commits it with `confirmar`; a refused value must come back in
        // its cell, whole and selected, with only its own message given.
        auto recusar = [&](QModelIndex onde, const QString& texto, std::function<void()> confirmar,
                           const std::string& mensagem, const QString& devolvido) {
            tabela->setCurrentIndex(onde);
            QTest::keyClicks(tabela, texto.left(1));
            QVERIFY(campo());
            QTest::keyClicks(campo(), texto.mid(1));
            a.dialogos.EsperarMensagem(mensagem);
            confirmar();
            QTRY_VERIFY(a.dialogos.RoteiroCumprido() && campo() && tabela->indexWidget(onde) == campo());
            QCOMPARE(tabela->currentIndex(), onde);
            QCOMPARE(campo()->text(), devolvido);
            QCOMPARE(campo()->selectedText(), devolvido);
            QCOMPARE(Coordenadas(a.S()), inicial);
        };

        // X = 200 beyond the 6 m width, by Enter; Escape then leaves the point as it was.
        tabela->setFocus();
        recusar(
            celula(2, 0), QStringLiteral("200"), [&] { QTest::keyClick(campo(), Qt::Key_Return); },
            "A largura é maior que a largura total do canal", QStringLiteral("200,00"));
        QTest::keyClick(campo(), Qt::Key_Escape);
        QTRY_VERIFY(!tabela->indexWidget(celula(2, 0)));
        QCOMPARE(celula(2, 0).data().toString(), QStringLiteral("4,00"));

        // X = 1 behind the previous point, by Tab: the cell Tab went on to is left unedited; a good value typed
        // over the selected one is then taken.
        recusar(
            celula(2, 0), QStringLiteral("1"), [&] { QTest::keyClick(campo(), Qt::Key_Tab); }, "Largura inválida!",
            QStringLiteral("1,00"));
        QVERIFY(!tabela->indexWidget(celula(2, 1)));
        QTest::keyClicks(campo(), QStringLiteral("3"));
        QTest::keyClick(campo(), Qt::Key_Return);
        QTRY_COMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {2, -1}, {3, -1.5}, {6, 0}}));
        QCOMPARE(tabela->currentIndex(), celula(3, 0));
        QVERIFY(!tabela->indexWidget(celula(2, 0)));

        // Ctrl+Z: inside an open cell it undoes the typing; once the cell is closed, the committed X.
        tabela->setCurrentIndex(celula(1, 1));
        QTest::keyClick(tabela, Qt::Key_F2);
        QTest::keyClicks(campo(), QStringLiteral("5"));
        QTest::keyClick(campo(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(campo()->text(), QStringLiteral("-1,00"));
        QTest::keyClick(campo(), Qt::Key_Escape);
        QTRY_VERIFY(!tabela->indexWidget(celula(1, 1)));
        QTest::keyClick(tabela, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Coordenadas(a.S()), inicial);

        // X = 5 beyond the next point, by a click on another cell.
        recusar(
            celula(1, 0), QStringLiteral("5"),
            [&] {
                QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, tabela->visualRect(celula(3, 1)).center());
            },
            "Largura inválida!", QStringLiteral("5,00"));
        QTest::keyClick(campo(), Qt::Key_Escape);
        QTRY_VERIFY(!tabela->indexWidget(celula(1, 0)));

        // F2 opens the cell and, with the cell open, does nothing; the window's F2 never fires in the table.
        tabela->setCurrentIndex(celula(2, 1));
        QTest::keyClick(tabela, Qt::Key_F2);
        QVERIFY(campo() && tabela->indexWidget(celula(2, 1)) == campo());
        QTest::keyClick(campo(), Qt::Key_F2);
        QVERIFY(tabela->indexWidget(celula(2, 1)) == campo());
        QTest::keyClick(campo(), Qt::Key_Escape);
        QCOMPARE(novos, 0);
        QCOMPARE(Coordenadas(a.S()), inicial);
        // Outside the table the window's F2 is still there.
        Filho<TEditNumero>(a.pagina, "EdIVazao")->setFocus();
        QTest::keyClick(Filho<TEditNumero>(a.pagina, "EdIVazao"), Qt::Key_F2);
        QCOMPARE(novos, 1);

        // A run of intervals takes one n: n cells selected with Shift+click and one value typed, or rows selected
        // and "Definir n…" from the menu. Each is one step of the history.
        auto rugosidades = [&] {
            QList<double> n;
            for (const auto& p : a.S().Pontos)
                n.append(p.Rug);
            return n;
        };
        tabela->setFocus();
        QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, tabela->visualRect(celula(1, 2)).center());
        QTest::mouseClick(tabela->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          tabela->visualRect(celula(3, 2)).center());
        QTest::keyClicks(tabela, QStringLiteral("0"));
        QTest::keyClicks(campo(), QStringLiteral(",035"));
        QTest::keyClick(campo(), Qt::Key_Return);
        QTRY_COMPARE(rugosidades(), (QList<double>{0, 0.035, 0.035, 0.035}));
        QCOMPARE(celula(2, 2).data().toString(), QStringLiteral("0,035"));
        tabela->selectionModel()->clearSelection();
        for (int l : {0, 1, 2})
            tabela->selectionModel()->select(celula(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        tabela->selectionModel()->setCurrentIndex(celula(2, 0), QItemSelectionModel::NoUpdate);
        EscolherNoMenu("AcDefinirN");
        emit tabela->customContextMenuRequested(tabela->visualRect(celula(2, 0)).center());
        QTRY_VERIFY(tabela->indexWidget(celula(2, 2)));
        // The offscreen platform does not give the window its activation back when a popup closes.
        a.pagina.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&a.pagina));
        QTRY_VERIFY(campo() && tabela->indexWidget(celula(2, 2)) == campo());
        QTest::keyClicks(campo(), QStringLiteral("0,05"));
        QTest::keyClick(campo(), Qt::Key_Tab);
        QTRY_COMPARE(rugosidades(), (QList<double>{0, 0.05, 0.05, 0.035}));
        QTest::keyClick(campo(), Qt::Key_Escape);
        QTRY_VERIFY(!campo());
        QTest::keyClick(tabela, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rugosidades(), (QList<double>{0, 0.035, 0.035, 0.035}));
        QTest::keyClick(tabela, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rugosidades(), (QList<double>{0, 0, 0, 0}));
        QTest::keyClick(tabela, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rugosidades(), (QList<double>{0, 0.035, 0.035, 0.035}));
        QCOMPARE(Coordenadas(a.S()), inicial);
    }

    // A survey pasted from a spreadsheet or imported from a file replaces the section, elevations converted to
    // it; a refused line is named and nothing is taken.
    void ColarEImportarLevantamentos_data() {
        QTest::addColumn<QString>("texto"); // pasted; a file name under tests/data/irregular is imported
        QTest::addColumn<int>("pontos");    // 0: refused, the section unchanged
        QTest::addColumn<double>("largura");
        QTest::addColumn<double>("fundo");
        QTest::addColumn<QString>("mensagem"); // part of the one message shown; empty for none
        QTest::newRow("500 elevations, tab, comma, header, unequal banks")
            << QString::fromStdString(sulvo::testing::Levantamento500('\t', ','))
            << sulvo::testing::kPontosLevantamento500 << sulvo::testing::kLarguraLevantamento500 << -4.0
            << QStringLiteral("500 pontos lidos, 500 importados. 86 pontos entre as extremidades ficam acima");
        QTest::newRow("file: semicolons, n, right bank higher")
            << QStringLiteral("levantamento_cotas.csv") << 5 << 8.0 << -2.0
            << QStringLiteral("(cota 52,4): 5 pontos lidos, 5 importados.");
        QTest::newRow("file: tabs, equal banks") << QStringLiteral("levantamento_tab.txt") << 5 << 6.0 << -2.0
                                                 << QStringLiteral("(cota 10): 5 pontos lidos, 5 importados.");
        QTest::newRow("commas, section frame")
            << QStringLiteral("0,0\n2,-1.5\n5,-1.5\n7,0\n") << 4 << 7.0 << -1.5 << QString();
        QTest::newRow("refused line") << QStringLiteral("0;10\n2;8\n4;x\n6;10\n") << 0 << 6.0 << 0.0
                                      << QStringLiteral("Linha 3 recusada: \"x\" não é um número (\"4;x\"). "
                                                        "Nenhum ponto foi colado.");
        // Banks below 0: elevations below some datum, as the user answers.
        QTest::newRow("elevations below the datum")
            << QStringLiteral("0;-5\n2;-7\n4;-7\n6;-5\n") << 4 << 6.0 << -2.0 << QStringLiteral("?");
        QTest::newRow("stations going back")
            << QStringLiteral("0\t10\n3\t8\n2\t8\n6\t10") << 0 << 6.0 << 0.0
            << QStringLiteral("Linha 3 recusada: a estaca 2 é menor que a anterior (3)");
    }
    void ColarEImportarLevantamentos() {
        QFETCH(QString, texto);
        QFETCH(int, pontos);
        QFETCH(double, largura);
        QFETCH(double, fundo);
        QFETCH(QString, mensagem);
        Ambiente a;
        a.Largura(6);
        const bool arquivo = !texto.contains(u'\n');
        if (arquivo)
            a.dialogos.Abrir(std::string(SULVO_TEST_DATA) + "/irregular/" + texto.toStdString());
        const bool pergunta = mensagem == u"?";
        if (pergunta) {
            a.dialogos.SimNao(
                "As margens do levantamento não estão na profundidade 0. Os valores de Y são cotas do terreno, a "
                "converter para a seção?",
                true);
            mensagem = QStringLiteral("4 pontos lidos, 4 importados."); // then the conversion is told
        }
        if (!mensagem.isEmpty())
            a.dialogos.EsperarMensagem(std::nullopt);
        if (arquivo) {
            Filho<QPushButton>(a.pagina, "BtImportarPontos")->click();
        } else {
            QGuiApplication::clipboard()->setText(texto);
            QTest::keyClick(Filho<TTabelaPontos>(a.pagina, "TabelaPontos"), Qt::Key_V, Qt::ControlModifier);
        }
        if (!mensagem.isEmpty()) {
            const auto& pedidos = a.dialogos.Pedidos();
            QVERIFY(!pedidos.empty());
            QVERIFY2(QString::fromStdString(pedidos.back().texto).contains(mensagem), pedidos.back().texto.c_str());
        }
        const auto& p = a.S().Pontos;
        if (pontos == 0) {
            QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {6, 0}}));
            return;
        }
        QCOMPARE(int(p.size()), pontos);
        QCOMPARE(Filho<TTabelaPontos>(a.pagina, "TabelaPontos")->model()->rowCount(), pontos);
        QCOMPARE(Filho<TGraficoSecaoIrregular>(a.pagina, "IrregularChart1")->PontosSecao(), Coordenadas(a.S()));
        QCOMPARE(p.front().X, 0.0);
        QCOMPARE(std::min(p.front().Y, p.back().Y), 0.0); // the lower end at 0, the other one where it stands
        QVERIFY(std::fabs(p.back().X - largura) < 1e-6);
        QVERIFY(std::fabs(MenorCota(p) - fundo) < 1e-6);
        QVERIFY(a.S().VerificarSecao().empty());
        // The width follows the survey, so leaving its field asks nothing.
        QCOMPARE(a.pagina.LarguraSecao(), p.back().X);
        a.pagina.EdISuperficieExit();
        QCOMPARE(int(p.size()), pontos);
        // One undo brings the section before the survey back.
        a.Desfazer();
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {6, 0}}));
        QCOMPARE(a.pagina.LarguraSecao(), 6.0);
    }

    // The same survey on a datum two metres higher: the section is the same, its reference elevation is not. The
    // import is one step that one undo takes back, and the file keeps the new elevation.
    void ImportarSoOutraCotaDeReferencia() {
        Ambiente a;
        a.Largura(6);
        QTemporaryDir pasta;
        const auto arquivo = [&](const char* nome, double acima) {
            const std::string caminho = pasta.filePath(QString::fromUtf8(nome)).toStdString();
            std::ofstream(caminho) << "X\tZ\n0\t" << 10 + acima << "\n1.5\t" << 8.5 + acima << "\n3\t" << 8 + acima
                                   << "\n4.5\t" << 8.5 + acima << "\n6\t" << 10 + acima << "\n";
            return caminho;
        };
        a.dialogos.Abrir(arquivo("baixo.txt", 0));
        a.dialogos.EsperarMensagem(std::nullopt); // the conversion to the section's frame is told
        Filho<QPushButton>(a.pagina, "BtImportarPontos")->click();
        QCOMPARE(a.S().CotaReferencia, std::optional<double>(10.0));
        const QList<QPointF> secao = Coordenadas(a.S());
        const int passos = a.Passos();
        a.dialogos.Abrir(arquivo("alto.txt", 2));
        a.dialogos.EsperarMensagem(std::nullopt); // the conversion to the section's frame is told
        Filho<QPushButton>(a.pagina, "BtImportarPontos")->click();
        QCOMPARE(Coordenadas(a.S()), secao);
        QCOMPARE(a.S().CotaReferencia, std::optional<double>(12.0));
        QCOMPARE(a.Passos(), passos + 1);
        const std::string projeto = pasta.filePath(QStringLiteral("p.svo")).toStdString();
        EscreverArquivoProjeto(projeto, a.projeto, ',');
        TProjeto lido;
        bool leuCerto = false;
        LerArquivoProjeto(projeto, lido, leuCerto);
        QVERIFY(leuCerto);
        QCOMPARE(lido.Calculo(0).Irregular()->CotaReferencia, std::optional<double>(12.0));
        a.Desfazer();
        QCOMPARE(a.S().CotaReferencia, std::optional<double>(10.0));
    }

    // A HEC-RAS geometry: the cross-section picked from the list, every point kept, its n values
    // and banks kept, and the subdivision selected as HEC-RAS computes; one undo takes the banks, another the points.
    void ImportarGeometriaHecRasComMargens() {
        Ambiente a;
        a.Largura(6);
        a.dialogos.Abrir(std::string(SULVO_TEST_DATA) + "/intercambio/MissFldwy.g01");
        a.dialogos.ResponderEscolhas({0});
        a.dialogos.EsperarMensagem(std::nullopt); // the conversion: every point read is imported
        a.dialogos.EsperarMensagem("A seção Mississippi, Kaskaskia Island, RS 118.64 traz registros que o cálculo não "
                                   "usa: XS GIS Cut Line, Node Last Edited Time, XS Rating Curve, Exp/Cntr.");
        Filho<QPushButton>(a.pagina, "BtImportarPontos")->click();
        QCOMPARE(a.S().Rio + "|" + a.S().Trecho + "|" + a.S().EstacaoRio,
                 std::string("Mississippi|Kaskaskia Island|118.64"));
        QCOMPARE(a.dialogos.ListasMostradas.size(), std::size_t(1));
        QCOMPARE(a.dialogos.ListasMostradas[0], (std::vector<std::string>{"Mississippi, Kaskaskia Island, RS 118.64",
                                                                          "Mississippi, Kaskaskia Island, RS 118.21"}));
        const auto& p = a.S().Pontos;
        QCOMPARE(int(p.size()), 89);
        QVERIFY(std::fabs(p[1].Y - (390.15 - 395) * 0.3048) < 1e-9);
        QVERIFY(a.S().MargemE && a.S().MargemD);
        QCOMPARE(*a.S().MargemE, 27653.93 * 0.3048 - 15178.42 * 0.3048);
        QCOMPARE(*a.S().MargemD, 36293.92 * 0.3048 - 15178.42 * 0.3048);
        for (const TPontoSecao& q : p)
            if (&q != &p.front())
                QCOMPARE(q.Rug, (&q)[-1].X < *a.S().MargemE || (&q)[-1].X >= *a.S().MargemD ? 0.08 : 0.036);
        QCOMPARE(Filho<QComboBox>(a.pagina, "CBMetodologia")->currentIndex(), 2);
        a.Desfazer(); // the project's calculation is replaced: `p` is not read after this
        QVERIFY(!a.S().MargemE && int(a.S().Pontos.size()) == 89);
        a.Desfazer();
        QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {6, 0}}));
    }

    // Files made to break a reader, through "Importar pontos…": each refused with a message that says why, and the
    // section the project holds stays as it was. The readers' and sulvo-calc's tests bound their time and memory.
    void ImportarArquivosHostisMantemOProjeto() {
        PastaTemporaria pasta;
        for (const sulvo::testing::TArquivoHostil& h : sulvo::testing::ArquivosHostis()) {
            if (h.recusa.empty())
                continue; // the drawing of 200 000 lines reads, and would replace the section
            Ambiente a;
            a.Largura(6);
            const std::string caminho = pasta / h.nome;
            std::ofstream(caminho, std::ios::binary) << h.conteudo;
            a.dialogos.Abrir(caminho);
            a.dialogos.ResponderEscolhas({0}); // a geometry without its project asks for the units
            a.dialogos.EsperarMensagem(std::nullopt);
            // The window's own import, timed in CPU seconds and measured by the process's peak resident memory:
            // both are bounds the reader must keep whatever the machine's load.
            rusage antes{}, depois{};
            ::getrusage(RUSAGE_SELF, &antes);
            Filho<QPushButton>(a.pagina, "BtImportarPontos")->click();
            ::getrusage(RUSAGE_SELF, &depois);
            const auto segundos = [](const rusage& u) {
                return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                       1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
            };
            QVERIFY2(segundos(depois) - segundos(antes) < (sulvo::testing::kComSanitizadores ? 10.0 : 1.0),
                     h.nome.c_str());
            QVERIFY2(depois.ru_maxrss - antes.ru_maxrss < 100 * 1024, h.nome.c_str()); // kB
            const auto& pedidos = a.dialogos.Pedidos();
            QVERIFY2(!pedidos.empty(), h.nome.c_str());
            QVERIFY2(pedidos.back().texto.find(h.recusa) != std::string::npos, pedidos.back().texto.c_str());
            QVERIFY2(pedidos.back().texto.size() < 400, h.nome.c_str());
            QCOMPARE(Coordenadas(a.S()), (QList<QPointF>{{0, 0}, {6, 0}}));
        }
        // A reader that runs out of memory half-way (here while asking the drawing's unit) says so and imports
        // nothing.
        struct SemMemoria : sulvo::testing::ScriptedDialogService {
            std::optional<std::size_t> Escolher(const std::string&, const std::vector<std::string>&) override {
                throw std::bad_alloc();
            }
        } semMemoria;
        semMemoria.EsperarMensagem(std::nullopt);
        const std::string dxf = std::string(SULVO_TEST_DATA) + "/intercambio/levantamento.dxf";
        std::ifstream f(dxf, std::ios::binary);
        const std::string conteudo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        QVERIFY(!LerArquivoDeLevantamento(dxf, conteudo, semMemoria));
        QVERIFY(semMemoria.Pedidos().back().texto.find("mais memória do que há") != std::string::npos);
    }

    void AtivarMostraASecao() {
        Ambiente a;
        Filho<QTabWidget>(a.pagina, "PageControl1")->setCurrentWidget(Filho<QWidget>(a.pagina, "PainelCurva"));
        a.pagina.Ativar();
        QCOMPARE(Filho<QTabWidget>(a.pagina, "PageControl1")->currentWidget(), Filho<QWidget>(a.pagina, "TSSulvo"));
        QCOMPARE(Filho<QTabWidget>(a.pagina, "PageControl1")->tabText(1),
                 QStringLiteral("Gráfico Vazão X Profundidade"));
    }
};

QTEST_MAIN(PaginaIrregularTest)
#include "PaginaIrregularTest.moc"
