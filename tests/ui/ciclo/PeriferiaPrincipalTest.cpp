// The pieces around the work pages as the main window uses them: the two reports, the help topics asked
// by menus, buttons and F1, the about window and the web pages.
#include "tests/ui/Filhos.h"
#include "tests/ui/ciclo/CicloComum.h"

#include "roughness/FRugosidade.h"
#include "ui/periferia/Internet.h"
#include "ui/periferia/SplashSulvo.h"
#include "ui/regular/GraficoRegular.h"
#include "ui/relatorio/FRelatorio.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace sulvo;
using namespace sulvo::testing;
using namespace Qt::StringLiterals;

// A number as the page shows it (the test's comma), written with the decimal separator of the system's
// regional settings, which the report follows.
// The report writes numbers with the window's own separator, as the fields show them.
QString NoRelatorio(QString texto) {
    return texto;
}

class PeriferiaPrincipalTest : public QObject {
    Q_OBJECT

    // What the report window showed while it was open.
    struct Visto {
        QString titulo, texto;
        bool figura = false;
        int pixelsCinza = -1; // pixels of the chart picture in the window's grey: the report asks for white
        int pixels = 0;
        QSize tamanho;
    };

    static void EsperarRelatorio(AmbienteJanela& a, Visto& visto) {
        a.modais.Esperar([&a, &visto](QDialog& d) {
            auto* relatorio = qobject_cast<TFRelatorio*>(&d);
            QVERIFY(relatorio);
            visto.titulo = relatorio->windowTitle();
            visto.texto = relatorio->Viewer->toPlainText();
            // The chart is the report's own, in its document; no picture file is written beside the program.
            const QImage imagem = relatorio->Viewer->document()
                                      ->resource(QTextDocument::ImageResource, QUrl(u"Bit.bmp"_s))
                                      .value<QImage>();
            visto.figura = !imagem.isNull() && !QFile::exists(a.pasta.filePath(u"Bit.bmp"_s));
            visto.tamanho = imagem.size();
            const QRgb cinza = a.J().palette().color(QPalette::Button).rgb();
            visto.pixelsCinza = 0;
            visto.pixels = imagem.width() * imagem.height();
            for (int y = 0; y < imagem.height(); ++y)
                for (int x = 0; x < imagem.width(); ++x)
                    visto.pixelsCinza += (imagem.pixel(x, y) | 0xff000000u) == (cinza | 0xff000000u);
            relatorio->BFechar->click();
        });
    }

private slots:
    void initTestCase() { TEditNumero::DefinirSeparadores(u',', u'.'); }

    void relatorios() {
        AmbienteJanela a;
        a.Abrir();
        a.NovoProjeto(u"Canal Leste"_s);
        Filho<QAction>(a.J(), "Trapezoidais1")->trigger();
        Digitar(Filho<TEditNumero>(a.R(), "EdProfundidade"), u"0,8"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdDeclividade"), u"0,001"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdRugosidade"), u"0,015"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdTalude"), u"1,5"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdLargura"), u"1"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdComprimento"), u"100"_s);
        Filho<QPushButton>(a.R(), "BCalcular")->click();
        QVERIFY(Filho<QPushButton>(a.R(), "BtRelatorio")->isEnabled());

        Visto regular;
        EsperarRelatorio(a, regular);
        Filho<QPushButton>(a.R(), "BtRelatorio")->click();
        QCOMPARE(a.modais.Exibidos(), 2);
        QVERIFY(regular.figura);
        // The background is white; only a few smoothed edges of the black labels may happen to hit the grey.
        QVERIFY(regular.pixels > 0 && regular.pixelsCinza < regular.pixels / 200);
        QCOMPARE(regular.tamanho, a.R().GraficoRegular()->Secao(kTrapezoidal)->size()); // as large as the page shows it
        QVERIFY2(regular.titulo.contains(u"rapez"_s), qPrintable(regular.titulo));
        for (const QString& esperado : {u"Canal Leste"_s, Filho<QLineEdit>(a.R(), "EdArea")->text(),
                                        Filho<QLineEdit>(a.R(), "EdVelocidade")->text(),
                                        Filho<QLineEdit>(a.R(), "EdMovTerra")->text(), u"Vazão"_s})
            QVERIFY2(regular.texto.contains(NoRelatorio(esperado)), qPrintable(esperado));

        Filho<QAction>(a.J(), "Irregular1")->trigger();
        a.Largura(u"6"_s);
        a.Ponto(u"2"_s, u"1"_s);
        a.Ponto(u"4"_s, u"1"_s);
        a.Rugosidade(0, -1, 0.02);
        Digitar(Filho<TEditNumero>(a.I(), "EdIAltura"), u"0,5"_s);
        Digitar(Filho<TEditNumero>(a.I(), "EdIDeclividade"), u"0,001"_s);
        Filho<QPushButton>(a.I(), "BtICalcular")->click();
        QVERIFY(Filho<QPushButton>(a.I(), "BtIRelatorio")->isEnabled());
        Visto irregular;
        EsperarRelatorio(a, irregular);
        Filho<QPushButton>(a.I(), "BtIRelatorio")->click();
        QVERIFY(irregular.figura);
        QVERIFY(irregular.pixels > 0 && irregular.pixelsCinza < irregular.pixels / 200);
        QVERIFY(irregular.texto.contains(u"Tabela Profundidade × Vazão"_s)); // the curve's appendix
        for (const QString& esperado :
             {u"Canal Leste"_s, Filho<QLabel>(a.I(), "EdIArea")->text(), Filho<QLabel>(a.I(), "EdIVelocidade")->text(),
              Filho<QLabel>(a.I(), "EdIRegime")->text(), Filho<QComboBox>(a.I(), "CBMetodologia")->currentText()})
            QVERIFY2(irregular.texto.contains(NoRelatorio(esperado)), qPrintable(esperado));
        QVERIFY(irregular.titulo != regular.titulo);

        // A keystroke outdates the report of the calculation it is typed into, and that one only.
        QTest::keyClicks(Filho<TEditNumero>(a.I(), "EdIComprimento"), u"5"_s);
        QVERIFY(!Filho<QPushButton>(a.I(), "BtIRelatorio")->isEnabled());
        QVERIFY(Filho<QPushButton>(a.R(), "BtRelatorio")->isEnabled());
    }

    // The report prints through the window's print dialog, which may decline.
    void relatorioUsaODialogoDeImpressaoDaJanela() {
        AmbienteJanela a;
        a.Abrir();
        a.NovoProjeto();
        Filho<QAction>(a.J(), "Triangulares1")->trigger();
        Digitar(Filho<TEditNumero>(a.R(), "EdProfundidade"), u"0,5"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdDeclividade"), u"0,002"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdRugosidade"), u"0,02"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdTalude"), u"1"_s);
        Digitar(Filho<TEditNumero>(a.R(), "EdComprimento"), u"10"_s);
        Filho<QPushButton>(a.R(), "BCalcular")->click();
        a.modais.Esperar([](QDialog& d) {
            auto& relatorio = static_cast<TFRelatorio&>(d);
            relatorio.ToolButton1->click();
            relatorio.BFechar->click();
        });
        a.dialogos.Imprimir(false);
        Filho<QPushButton>(a.R(), "BtRelatorio")->click();
        QVERIFY(a.dialogos.RoteiroCumprido());
    }

    void ajudaPorMenusEBotoes() {
        AmbienteJanela a;
        a.Abrir();
        Filho<QAction>(a.J(), "Contedo1")->trigger();
        Filho<QAction>(a.J(), "ObterAjudaSobre1")->trigger();
        a.NovoProjeto();
        for (QAction* tipo : {Filho<QAction>(a.J(), "Triangulares1"), Filho<QAction>(a.J(), "Trapezoidais1"),
                              Filho<QAction>(a.J(), "Retangulares1"), Filho<QAction>(a.J(), "Circulares1")}) {
            tipo->trigger();
            Filho<QPushButton>(a.R(), "Button1")->click();
        }
        Filho<QAction>(a.J(), "Irregular1")->trigger();
        Filho<QPushButton>(a.I(), "Button2")->click();
        a.modais.Esperar([](QDialog& d) { Filho<QPushButton>(static_cast<TFIdentProjeto&>(d), "Ajuda")->click(); });
        Filho<QAction>(a.J(), "IdentificaodoProjeto1")->trigger();
        QCOMPARE(a.ajuda.pedidos, (QStringList{u"conteudo"_s, u"pesquisa:"_s, u"211"_s, u"212"_s, u"214"_s, u"213"_s,
                                               u"224"_s, u"208"_s}));
    }

    // F1 asks for the topic of the focused control, or of the window that has one.
    void teclaF1() {
        AmbienteJanela a;
        a.Abrir();
        a.NovoProjeto();
        Filho<QAction>(a.J(), "Circulares1")->trigger();
        a.J().activateWindow();
        Filho<TEditNumero>(a.R(), "EdDiametro")->setFocus();
        QTest::keyClick(Filho<TEditNumero>(a.R(), "EdDiametro"), Qt::Key_F1);
        Filho<QAction>(a.J(), "Irregular1")->trigger();
        QTest::keyClick(Filho<TEditNumero>(a.I(), "EdISuperficie"), Qt::Key_F1);
        QTest::keyClick(Filho<QPushButton>(a.I(), "BtICalcular"), Qt::Key_F1); // no topic of its own: the window's
        a.modais.Esperar([](QDialog& d) {
            QTest::keyClick(Filho<QLineEdit>(static_cast<TFIdentProjeto&>(d), "Edit3"), Qt::Key_F1);
        });
        Filho<QAction>(a.J(), "IdentificacaoProjeto")->trigger();
        a.modais.Esperar([](QDialog& d) { QTest::keyClick(&d, Qt::Key_F1); });
        a.R().AbrirTabelaRugosidade(0);
        QCOMPARE(a.ajuda.pedidos, (QStringList{u"248"_s, u"238"_s, u"200"_s, u"208"_s, u"233"_s}));
    }

    void sobreEPaginas() {
        AmbienteJanela a;
        a.Abrir();
        bool sobreVisto = false;
        a.modais.Esperar([&sobreVisto](QDialog& d) {
            auto* sobre = qobject_cast<TFSplashSulvo*>(&d);
            QVERIFY(sobre);
            sobreVisto = sobre->isVisible();
            QTest::mouseClick(Filho<QLabel>(sobre, "Image1"), Qt::LeftButton, {}, QPoint(100, 100));
            QVERIFY(!sobre->isVisible());
        });
        Filho<QAction>(a.J(), "SobreoSulvo1")->trigger();
        QVERIFY(sobreVisto);
        Filho<QAction>(a.J(), "TBSobre")->trigger(); // the "?" of the tool bar: the help's contents
        QCOMPARE(a.ajuda.pedidos, QStringList{u"conteudo"_s});
        a.modais.Esperar([](QDialog& d) {
            QTest::mouseClick(Filho<QLabel>(static_cast<TFSplashSulvo&>(d), "Image1"), Qt::LeftButton);
        });
        Filho<QAction>(a.J(), "SobreoSulvo1")->trigger();
        QCOMPARE(a.modais.Exibidos(), 2);

        QList<QUrl> abertas;
        a.J().DefinirNavegador([&abertas](const QUrl& url) {
            abertas << url;
            return url != QUrl(PaginasInternet()[1].Endereco);
        });
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Filho<QToolBar>(a.J(), "Toolbar976")->actions()[i]->statusTip(), PaginasInternet()[i].Dica());
            if (i == 1)
                a.dialogos.EsperarErro(TInternet::kMensagemFalha);
            Filho<QToolBar>(a.J(), "Toolbar976")->actions()[i]->trigger();
        }
        QCOMPARE(abertas.size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(abertas[i], QUrl(PaginasInternet()[i].Endereco));
    }
};

QTEST_MAIN(PeriferiaPrincipalTest)
#include "PeriferiaPrincipalTest.moc"
