// "Dimensionar" driven as a user would: a DAEE earth trapezoid sized from the keyboard, chosen, and made a computed
// calculation of the project in the history; refused keys, an impossible request and Escape.
#include <QtTest>

#include "common/NumberFormat.h"
#include "controls/EditNumero.h"
#include "criterios/Verificacao.h"
#include "project/Projeto.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/support/ScriptedDialogService.h"
#include "ui/dimensionar/FDimensionar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

using namespace sulvo;
using sulvo::testing::ScriptedDialogService;

class FDimensionarTest : public QObject {
    Q_OBJECT

    template <class T> static T* Filho(QWidget& janela, const char* nome) {
        T* w = janela.findChild<T*>(QString::fromUtf8(nome));
        if (!w)
            qFatal("no widget %s", nome);
        return w;
    }

    // Under Xvfb with SULVO_CAPTURAS set, the window as the user sees it, for a person to look at.
    static void Capturar(QWidget& janela, const char* nome) {
        const QByteArray pasta = qgetenv("SULVO_CAPTURAS");
        if (!pasta.isEmpty())
            janela.grab().save(QString::fromUtf8(pasta) + QLatin1Char('/') + QString::fromUtf8(nome));
    }

    // Shown and given the keyboard (a bare X server without a window manager activates only when asked).
    static void Mostrar(QWidget& janela) {
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
    }

    static void Digitar(QWidget* campo, const QString& texto) {
        campo->setFocus();
        static_cast<QLineEdit*>(campo)->selectAll();
        QTest::keyClicks(campo, texto);
    }

private slots:
    void initTestCase() { TEditNumero::DefinirSeparadores(QLatin1Char(','), QLatin1Char('.')); }

    void TrapezioDaeeEscolhidoViraCalculo() {
        ScriptedDialogService dialogos;
        TFDimensionar janela(dialogos, SULVO_BIN_DIR);
        Mostrar(janela);
        auto* conjunto = Filho<QComboBox>(janela, "CbConjunto");
        conjunto->setCurrentIndex(conjunto->findText(QStringLiteral("DAEE IT-DPO 11/2017")));
        QVERIFY(conjunto->currentIndex() > 0);
        auto* revestimento = Filho<QComboBox>(janela, "CbRevestimento");
        revestimento->setCurrentIndex(revestimento->findText(QStringLiteral("Terra")));
        // The lining gives its n.
        QCOMPARE(Filho<TEditNumero>(janela, "Edn")->Valor(), 0.022);
        auto* objetivo = Filho<QComboBox>(janela, "CbObjetivo");
        objetivo->setCurrentIndex(objetivo->findData(static_cast<int>(TObjetivo::Custo)));
        QVERIFY(Filho<TEditNumero>(janela, "EdCustoEscavacao")->isEnabled());
        Digitar(Filho<TEditNumero>(janela, "EdCustoEscavacao"), QStringLiteral("30"));
        Digitar(Filho<TEditNumero>(janela, "EdCustoRevestimento"), QStringLiteral("50"));
        Digitar(Filho<TEditNumero>(janela, "Edz"), QStringLiteral("1,5"));

        // Q, Tab to I, the slope, Enter: the default button sizes.
        Digitar(Filho<TEditNumero>(janela, "EdQ"), QStringLiteral("6"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Filho<TEditNumero>(janela, "EdI"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0,002"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(janela.isVisible());

        auto* grade = Filho<QTableWidget>(janela, "GradeCandidatos");
        const TDimensionamento& d = janela.Resultado();
        QVERIFY(d.Melhor());
        QCOMPARE(grade->rowCount(), static_cast<int>(d.Candidatos.size()));
        QCOMPARE(grade->item(0, TFDimensionar::kAtende)->text(), QStringLiteral("Atende (melhor)"));
        QVERIFY(d.Melhor()->V <= 1.5);
        QCOMPARE(grade->item(0, TFDimensionar::kBase)->text(),
                 QString::fromStdString(FormatarFixo(d.Melhor()->b, 2, ',')));
        QVERIFY(!grade->isColumnHidden(TFDimensionar::kCusto));
        // A rejected neighbour says, in words and colour, what it failed.
        int reprovado = -1;
        for (int i = 0; i < grade->rowCount(); ++i)
            if (!d.Candidatos[static_cast<std::size_t>(i)].Atende)
                reprovado = i;
        QVERIFY(reprovado > 0);
        QCOMPARE(grade->item(reprovado, TFDimensionar::kAtende)->text(), QString::fromUtf8("NÃO ATENDE"));
        QVERIFY(!grade->item(reprovado, TFDimensionar::kFalhas)->text().isEmpty());
        const QColor fundo = grade->item(reprovado, TFDimensionar::kAtende)->background().color();
        QVERIFY(fundo.red() > fundo.green());
        // Read-only: F2 opens no editor.
        grade->setFocus();
        grade->setCurrentCell(0, TFDimensionar::kBase);
        QTest::keyClick(grade, Qt::Key_F2);
        QVERIFY(!grade->viewport()->findChild<QLineEdit*>());
        Capturar(janela, "dimensionar-trapezio.png");

        // The best row is selected; "Criar cálculo" closes with it.
        auto* criar = Filho<QPushButton>(janela, "BtCriar");
        QVERIFY(criar->isEnabled());
        QTest::mouseClick(criar, Qt::LeftButton);
        QCOMPARE(janela.result(), static_cast<int>(QDialog::Accepted));

        TProjeto projeto;
        const std::uint64_t id = janela.CriarCalculo(projeto, -1);
        QVERIFY(id != 0);
        const TCalculo& c = *projeto.PorId(id);
        QCOMPARE(c.Tipo(), TipoCalculo::Trapezoidal);
        QVERIFY(c.Calculado);
        QVERIFY(c.Regras.Conjunto.has_value());
        QCOMPARE(c.Regras.Conjunto->Nome, std::string("DAEE IT-DPO 11/2017"));
        QCOMPARE(c.Regras.Revestimento, std::string("Terra"));
        const auto& s = static_cast<const TSulvoR&>(c.Secao());
        QCOMPARE(s.b, d.Melhor()->b);
        QCOMPARE(s.z, 1.5);
        QVERIFY(std::fabs(s.H - d.Melhor()->y) < 1e-9);
        // Computed by the engine and checked with the copy of the set it keeps: every criterion met.
        const TVerificacao v = Verificar(c.Secao(), *c.Regras.Conjunto, c.Regras.Revestimento);
        QVERIFY(!v.Linhas.empty());
        QVERIFY(v.Atende());
        QVERIFY(projeto.PodeDesfazer());
        projeto.Desfazer();
        projeto.Desfazer();
        QCOMPARE(projeto.Tamanho(), std::size_t{0});
    }

    // Earth at 2 % under DAEE: within the practical proportions nothing is subcritical, and the window shows the
    // ranges it searched, the sheet of water that passes outside them, and sizes it on "Relaxar limites".
    void CanalDeTerraForaDosLimitesPraticos() {
        ScriptedDialogService dialogos;
        TFDimensionar janela(dialogos, SULVO_BIN_DIR);
        Mostrar(janela);
        auto* conjunto = Filho<QComboBox>(janela, "CbConjunto");
        conjunto->setCurrentIndex(conjunto->findText(QStringLiteral("DAEE IT-DPO 11/2017")));
        auto* revestimento = Filho<QComboBox>(janela, "CbRevestimento");
        revestimento->setCurrentIndex(revestimento->findText(QStringLiteral("Terra")));
        Digitar(Filho<TEditNumero>(janela, "EdQ"), QStringLiteral("5"));
        Digitar(Filho<TEditNumero>(janela, "EdI"), QStringLiteral("0,02"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(janela.Resultado().Valido);
        QVERIFY(!janela.Resultado().Melhor());
        const QString faixas = Filho<QLabel>(janela, "LbFaixas")->text();
        QVERIFY2(faixas.contains(QString::fromUtf8("z de 0,50 a 3,00")), qPrintable(faixas));
        QVERIFY2(faixas.contains(QString::fromUtf8("b/y de 0,5 a 10 (limite prático)")), qPrintable(faixas));
        QVERIFY2(faixas.contains(QString::fromUtf8("regime subcrítico")), qPrintable(faixas));
        const QString resumo = Filho<QLabel>(janela, "LbResumo")->text();
        QVERIFY2(resumo.contains(QString::fromUtf8("prever degraus ou quedas")), qPrintable(resumo));
        QVERIFY2(resumo.contains(QString::fromUtf8("Com b/y livre e escoamento supercrítico: b = 28,85 m")),
                 qPrintable(resumo));
        QVERIFY(!Filho<QPushButton>(janela, "BtCriar")->isEnabled());
        Capturar(janela, "dimensionar-fora-dos-limites.png");

        auto* relaxar = Filho<QPushButton>(janela, "BtRelaxar");
        QVERIFY(relaxar->isEnabled());
        QTest::mouseClick(relaxar, Qt::LeftButton);
        QVERIFY(!Filho<QCheckBox>(janela, "CkPraticos")->isChecked());
        QVERIFY(Filho<QCheckBox>(janela, "CkSupercritico")->isChecked());
        const TCandidato* k = janela.Resultado().Melhor();
        QVERIFY(k);
        QCOMPARE(k->b, 28.85);
        QVERIFY(k->Fr > 1 && k->V <= 1.5);
        QVERIFY(Filho<QLabel>(janela, "LbFaixas")->text().contains(QString::fromUtf8("qualquer regime")));
        QVERIFY(!relaxar->isEnabled());
        QCOMPARE(Filho<QTableWidget>(janela, "GradeCandidatos")->item(0, TFDimensionar::kAtende)->text(),
                 QStringLiteral("Atende (melhor)"));

        // A clay ditch under DNIT at 0,3 %: too fast on every usual slope; flatter sides than 3 pass, and
        // "Relaxar limites" writes the widened slopes into the fields.
        Filho<QComboBox>(janela, "CbSecao")->setCurrentIndex(static_cast<int>(TFormaSecao::Triangular));
        conjunto->setCurrentIndex(conjunto->findText(QStringLiteral("DNIT IPR-724")));
        revestimento->setCurrentIndex(revestimento->findText(QStringLiteral("Argila")));
        Filho<QCheckBox>(janela, "CkSupercritico")->setChecked(false);
        Digitar(Filho<TEditNumero>(janela, "EdQ"), QStringLiteral("0,417"));
        Digitar(Filho<TEditNumero>(janela, "EdI"), QStringLiteral("0,003"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!janela.Resultado().Melhor());
        QVERIFY(Filho<QLabel>(janela, "LbFaixas")->text().contains(QString::fromUtf8("z de 0,50 a 3,00")));
        const QString triangulo = Filho<QLabel>(janela, "LbResumo")->text();
        QVERIFY2(triangulo.contains(QString::fromUtf8("Com taludes de 0,25 a 6: z = 4,50, y = ")),
                 qPrintable(triangulo));
        QTest::mouseClick(relaxar, Qt::LeftButton);
        QCOMPARE(Filho<TEditNumero>(janela, "EdZMax")->Valor(), 6.0);
        QVERIFY(janela.Resultado().Melhor());
        QCOMPARE(janela.Resultado().Melhor()->z, 4.5);
    }

    void TeclasRecusadasPedidoImpossivelEEscape() {
        // A folder of its own: the diameters are written in it.
        PastaTemporaria pasta;
        pasta_ = pasta.Caminho().string();
        for (const char* arquivo : {"DAEE.criterios", "Diametros.tubos"})
            std::filesystem::copy_file(std::filesystem::path(SULVO_BIN_DIR) / arquivo, pasta.Caminho() / arquivo);
        ScriptedDialogService dialogos;
        TFDimensionar janela(dialogos, pasta_);
        Mostrar(janela);
        auto* q = Filho<TEditNumero>(janela, "EdQ");
        // Letters and a minus sign refuse the entry whole: the text stays, red, and sizing says which field and why
        // instead of sizing with another number.
        Digitar(q, QStringLiteral("abc-"));
        QCOMPARE(q->text(), QStringLiteral("abc-"));
        QVERIFY(q->MotivoRecusa().contains(QStringLiteral("\"a\" não faz parte de um número")));
        dialogos.EsperarMensagem(
            ("O valor digitado em \"Q (m³/s)\" foi recusado. " + q->MotivoRecusa() + " Corrija-o para continuar.")
                .toStdString());
        QTest::keyClick(q, Qt::Key_Return);
        QVERIFY(dialogos.RoteiroCumprido());
        QCOMPARE(Filho<QTableWidget>(janela, "GradeCandidatos")->rowCount(), 0);
        q->selectAll();
        QTest::keyClick(q, Qt::Key_Backspace);
        QVERIFY(!q->Recusado());
        // No discharge: the request is refused with a message, and the table stays empty.
        dialogos.EsperarErro(std::string("A vazão deve ser maior que zero."));
        QTest::keyClick(q, Qt::Key_Return);
        QVERIFY(dialogos.RoteiroCumprido());
        QCOMPARE(Filho<QTableWidget>(janela, "GradeCandidatos")->rowCount(), 0);
        QVERIFY(!Filho<QPushButton>(janela, "BtCriar")->isEnabled());

        // A pipe for a flood no diameter of the list carries: nothing passes, and the window says why.
        auto* secao = Filho<QComboBox>(janela, "CbSecao");
        secao->setCurrentIndex(static_cast<int>(TFormaSecao::Circular));
        QVERIFY(!Filho<TEditNumero>(janela, "Edz")->isEnabled());
        Digitar(q, QStringLiteral("1e6"));
        Digitar(Filho<TEditNumero>(janela, "EdI"), QStringLiteral("0,005"));
        Digitar(Filho<TEditNumero>(janela, "Edn"), QStringLiteral("0,013"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QVERIFY(janela.Resultado().Valido);
        QVERIFY(!janela.Resultado().Melhor());
        QVERIFY(Filho<QLabel>(janela, "LbResumo")->text().startsWith(QString::fromUtf8("Nenhuma seção atende.")));
        QVERIFY(Filho<QLabel>(janela, "LbResumo")->text().contains(QString::fromUtf8("Não conduz a vazão")));
        QVERIFY(!Filho<QPushButton>(janela, "BtCriar")->isEnabled());
        Capturar(janela, "dimensionar-nada-atende.png");

        // The diameters edited as a gallery's series: a line that is no diameter is refused and the window stays;
        // the corrected list is written beside the sets and sizes 0,9 m³/s with DN 800, DN 600 too small.
        dialogos.EsperarErro(std::string("Lista de diâmetros recusada: linha 3: diâmetro em milímetros esperado."));
        int abertas = 0;
        dialogos.DefinirModais([&](QDialog& editor) {
            ++abertas;
            auto* lista = editor.findChild<QPlainTextEdit*>(QStringLiteral("EdLista"));
            auto* ok = editor.findChild<QPushButton*>(QStringLiteral("BtOk"));
            if (!lista || !ok)
                return static_cast<int>(QDialog::Rejected);
            lista->setPlainText(QStringLiteral("600\n800\nDN1000"));
            ok->click();
            if (editor.result() == QDialog::Accepted)
                return static_cast<int>(QDialog::Accepted);
            lista->setPlainText(QStringLiteral("600\n800\n1000\n1200"));
            ok->click();
            return editor.result();
        });
        QTest::mouseClick(Filho<QPushButton>(janela, "BtDiametros"), Qt::LeftButton);
        QCOMPARE(abertas, 1);
        QVERIFY(dialogos.RoteiroCumprido());
        std::ifstream gravado(std::filesystem::path(pasta_) / "Diametros.tubos");
        const std::string texto((std::istreambuf_iterator<char>(gravado)), std::istreambuf_iterator<char>());
        QVERIFY(texto.find("\n1000\n1200\n") != std::string::npos);
        Digitar(q, QStringLiteral("0,9"));
        QTest::keyClick(q, Qt::Key_Return);
        QVERIFY(janela.Resultado().Melhor());
        QCOMPARE(janela.Resultado().Melhor()->D, 0.8);
        QCOMPARE(janela.Resultado().Candidatos.back().D, 0.6);
        QVERIFY(Filho<QPushButton>(janela, "BtCriar")->isEnabled());

        // Escape closes without a calculation, whatever row is selected.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!janela.isVisible());
        QCOMPARE(janela.result(), static_cast<int>(QDialog::Rejected));
        TProjeto projeto;
        QCOMPARE(janela.CriarCalculo(projeto, -1), std::uint64_t{0});
    }

private:
    std::string pasta_;
};

QTEST_MAIN(FDimensionarTest)
#include "FDimensionarTest.moc"
