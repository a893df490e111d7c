// The "Canal" page driven from the keyboard: a canal made from an earth trapezoid of the project, its 2 km ground
// pasted, the reach typed (Enter, Tab, Escape), every reach sized, the bed proposed, a reach made to fail its check,
// and Ctrl+Z through the document's one history.
#include <QtTest>

#include "canal/Estaca.h"
#include "common/NumberFormat.h"
#include "engine/uTrapezoidal.h"
#include "project/Projeto.h"
#include "tests/support/ScriptedDialogService.h"
#include "ui/canal/GraficoCanal.h"
#include "ui/canal/PaginaCanal.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace sulvo;
using sulvo::testing::ScriptedDialogService;

namespace {

// Columns of the reaches table the test types into.
constexpr int kFim = 1, kCotaFundo = 2, kI = 4, kB = 6, kVerificacao = 15;

QString TerrenoColado() {
    std::string texto = "Estaca\tCota\n";
    for (int e = 0; e <= 100; ++e) {
        const double x = 20.0 * e;
        const double cota = x <= 1000   ? 105 - 0.0003 * x
                            : x <= 1400 ? 104.7 - 0.01 * (x - 1000)
                                        : 100.7 - 0.0003 * (x - 1400);
        texto += FormatarEstaca(x) + "\t" + FormatarMetros(cota, ',', 3) + "\n";
    }
    return QString::fromStdString(texto);
}

// Types into a cell as a user does: the cell made current, the keys typed (any key starts the editor), then the
// key that ends the edit.
void DigitarNaCelula(QTableWidget* t, int linha, int coluna, const QString& texto, Qt::Key fim) {
    t->setFocus();
    t->setCurrentCell(linha, coluna);
    // The first key opens the editor, which takes the focus and the keys after it.
    for (const QChar c : texto) {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : t;
        QTest::keyClicks(alvo, QString(c));
    }
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor ? editor : t, fim);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class PaginaCanalTest : public QObject {
    Q_OBJECT

    static void Capturar(QWidget& janela, const char* nome) {
        const QByteArray pasta = qgetenv("SULVO_CAPTURAS");
        if (!pasta.isEmpty())
            janela.grab().save(QString::fromUtf8(pasta) + QLatin1Char('/') + QString::fromUtf8(nome));
    }

private slots:
    void CanalDoTerrenoAoFundoPeloTeclado() {
        TProjeto projeto;
        TCalculo calculo(TipoCalculo::Trapezoidal, "Canal de terra");
        auto& s = static_cast<TSulvoTrapezoidal&>(calculo.Secao());
        s.Q = 3, s.b = 2, s.z = 1.5, s.f = 0.4;
        auto daee = ProcurarConjunto(SULVO_BIN_DIR, "DAEE");
        QVERIFY(daee);
        calculo.Regras.Conjunto = daee->Conjunto;
        calculo.Regras.Revestimento = "Terra";
        projeto.Carregar(std::move(calculo));
        projeto.MarcarSalvo();

        ScriptedDialogService dialogos;
        // The window's Edit menu: Ctrl+Z undoes the document's last step, whatever has the focus.
        QWidget janela;
        auto* desfazer = new QAction(&janela);
        desfazer->setShortcut(QKeySequence::Undo);
        desfazer->setShortcutContext(Qt::WindowShortcut);
        janela.addAction(desfazer);
        QObject::connect(desfazer, &QAction::triggered, [&] { projeto.Desfazer(); });
        auto* pagina = new TPaginaCanal(projeto, dialogos, SULVO_BIN_DIR, &janela);
        auto* layout = new QVBoxLayout(&janela);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pagina);
        janela.resize(1340, 700);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        janela.activateWindow();

        // A new canal takes the project's earth trapezoid, its set and lining, and its discharge: one step.
        pagina->findChild<QPushButton*>(QStringLiteral("BtNovoCanal"))->click();
        QCoreApplication::processEvents();
        QCOMPARE(projeto.Canais().size(), std::size_t{1});
        QCOMPARE(projeto.Historico().Passos(), std::size_t{1});
        const TTrecho& primeiro = projeto.Canais()[0].Rota.Trechos[0];
        QCOMPARE(primeiro.Secao.b, 2.0);
        QCOMPARE(primeiro.Revestimento, std::string("Terra"));
        QCOMPARE(projeto.Canais()[0].Rota.Q, 3.0);

        // The pasted ground, shown in metres and in stations.
        pagina->ColarTerrenoClick(TerrenoColado());
        QCoreApplication::processEvents();
        QCOMPARE(pagina->TabelaTerreno->rowCount(), 102); // and the empty row that adds a point
        QCOMPARE(pagina->TabelaTerreno->item(61, 0)->text(), QStringLiteral("1220,00"));
        QCOMPARE(pagina->TabelaTerreno->item(61, 1)->text(), QStringLiteral("61+0,00"));
        QCOMPARE(pagina->TabelaTerreno->item(61, 2)->text(), QStringLiteral("102,500"));

        // The reach made 2 km long by typing its end in stations, Enter; a typed end abandoned with Escape.
        QTableWidget* trechos = pagina->TabelaTrechos;
        DigitarNaCelula(trechos, 0, kFim, QStringLiteral("100+0"), Qt::Key_Return);
        QCOMPARE(projeto.Canais()[0].Rota.Trechos[0].Fim, 2000.0);
        QCOMPARE(trechos->item(0, kFim)->text(), QStringLiteral("100+0,00"));
        const std::size_t passos = projeto.Historico().Passos();
        DigitarNaCelula(trechos, 0, kFim, QStringLiteral("7"), Qt::Key_Escape);
        QCOMPARE(projeto.Historico().Passos(), passos);
        QCOMPARE(projeto.Canais()[0].Rota.Trechos[0].Fim, 2000.0);

        // An inflow at 1 200 m typed in stations, Tab to its discharge, Enter.
        DigitarNaCelula(pagina->TabelaVazoes, 0, 0, QStringLiteral("60+0"), Qt::Key_Tab);
        DigitarNaCelula(pagina->TabelaVazoes, 0, 1, QStringLiteral("4"), Qt::Key_Return);
        QCOMPARE(projeto.Canais()[0].Rota.Vazoes.size(), std::size_t{1});
        QCOMPARE(projeto.Canais()[0].Rota.Vazoes[0].Estaca, 1200.0);
        QCOMPARE(projeto.Canais()[0].Rota.Vazoes[0].Q, 4.0);

        // The bed at the ground less the lining, the slope typed and Tab to the next column.
        DigitarNaCelula(trechos, 0, kCotaFundo, QStringLiteral("103,2"), Qt::Key_Return);
        DigitarNaCelula(trechos, 0, kI, QStringLiteral("0,0003"), Qt::Key_Tab);
        QCOMPARE(projeto.Canais()[0].Rota.Trechos[0].I, 0.0003);
        QCOMPARE(trechos->currentColumn(), kI + 1);
        // A malformed station is refused with the reason, and nothing changes.
        dialogos.EsperarMensagem(std::nullopt);
        DigitarNaCelula(trechos, 0, kFim, QStringLiteral("3+25"), Qt::Key_Return);
        QVERIFY(dialogos.Falhas().empty());
        QCOMPARE(projeto.Canais()[0].Rota.Trechos[0].Fim, 2000.0);

        // Ctrl+Z undoes the slope; the table shows it again.
        QTest::keySequence(trechos, QKeySequence::Undo);
        QCoreApplication::processEvents();
        QCOMPARE(projeto.Canais()[0].Rota.Trechos[0].I, 0.0005);
        QCOMPARE(trechos->item(0, kI)->text(), QStringLiteral("0,00050"));
        DigitarNaCelula(trechos, 0, kI, QStringLiteral("0,0003"), Qt::Key_Return);

        // Every reach sized, then the bed proposed from the ground: drops split the reach where the ground falls
        // 1 %, and every reach meets DAEE (green).
        pagina->findChild<QPushButton*>(QStringLiteral("BtDimensionarTrechos"))->click();
        pagina->findChild<QPushButton*>(QStringLiteral("BtProporFundo"))->click();
        QCoreApplication::processEvents();
        QVERIFY(trechos->rowCount() > 1);
        // Downstream of the inflow the reaches carry 4 m³/s.
        QCOMPARE(trechos->item(trechos->rowCount() - 1, 10)->text(), QStringLiteral("4,000"));
        for (int i = 0; i < trechos->rowCount(); ++i) {
            QVERIFY2(trechos->item(i, kVerificacao)->text().startsWith(QStringLiteral("Atende")),
                     qPrintable(trechos->item(i, kVerificacao)->text()));
            QCOMPARE(trechos->item(i, kVerificacao)->foreground().color(), QColor(0, 130, 0));
        }
        // A gate level downstream: the stations table shows the water surface backed up to it.
        pagina->ControleJusante->setFocus();
        QTest::keyClick(pagina->ControleJusante, Qt::Key_Home);
        QCoreApplication::processEvents();
        QVERIFY(pagina->EditCotaJusante->isEnabled());
        pagina->EditCotaJusante->setFocus();
        pagina->EditCotaJusante->selectAll();
        QTest::keyClicks(pagina->EditCotaJusante, QStringLiteral("100,3"));
        QTest::keyClick(pagina->EditCotaJusante, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(projeto.Canais()[0].Rota.Controle.Jusante, TTipoControleJusante::Cota);
        QCOMPARE(pagina->TabelaEstacoes->rowCount(), 101);
        const int ultima = pagina->TabelaEstacoes->rowCount() - 1;
        QCOMPARE(pagina->TabelaEstacoes->item(ultima, 4)->text(), QStringLiteral("100,300"));
        QVERIFY(!pagina->TabelaEstacoes->item(10, 3)->text().isEmpty());
        Capturar(janela, "canal.png");

        // A base too narrow: the water rises and the freeboard the sizing gave falls short of DAEE's 20 % of the depth:
        // red, naming the criterion.
        DigitarNaCelula(trechos, 0, kB, QStringLiteral("0,2"), Qt::Key_Return);
        QCOMPARE(trechos->item(0, kVerificacao)->foreground().color(), QColor(200, 0, 0));
        QVERIFY2(trechos->item(0, kVerificacao)->text().contains(QStringLiteral("Borda livre")),
                 qPrintable(trechos->item(0, kVerificacao)->text()));

        // Undone step by step to the project without canals.
        while (projeto.PodeDesfazer())
            QTest::keySequence(trechos, QKeySequence::Undo);
        QCoreApplication::processEvents();
        QVERIFY(projeto.Canais().empty());
        QCOMPARE(pagina->CanalAtual(), -1);
        QCOMPARE(trechos->rowCount(), 0);
        QVERIFY(!projeto.Alterado());
        QVERIFY(dialogos.Falhas().empty());
    }
};

QTEST_MAIN(PaginaCanalTest)
#include "PaginaCanalTest.moc"
