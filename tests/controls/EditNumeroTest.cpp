#include "controls/EditNumero.h"
#include "project/DialogService.h"
#include "tests/support/DicasDeStatus.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <string>
#include <vector>

using namespace sulvo;
using namespace Qt::StringLiterals;

namespace {

class FiltroDeEventos : public QObject {
public:
    explicit FiltroDeEventos(std::function<void(QEvent*)> f) : f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        f_(e);
        return false;
    }

private:
    std::function<void(QEvent*)> f_;
};

// Records the error boxes of the control; any other kind of dialog is a fault here.
class ErrosGravados final : public IDialogService {
public:
    std::vector<std::string> erros;
    void Mensagem(const std::string& texto) override { Inesperado("Mensagem " + texto); }
    void Erro(const std::string& texto) override { erros.push_back(texto); }
    bool PerguntarSimNao(const std::string& texto) override {
        Inesperado("PerguntarSimNao " + texto);
        return false;
    }
    Resposta PerguntarSimNaoCancelar(const std::string& texto) override {
        Inesperado("PerguntarSimNaoCancelar " + texto);
        return Resposta::Cancelar;
    }
    std::optional<std::string> AbrirArquivo(const OpcoesArquivo&) override {
        Inesperado("AbrirArquivo");
        return std::nullopt;
    }
    std::optional<std::string> SalvarArquivo(const OpcoesArquivo&) override {
        Inesperado("SalvarArquivo");
        return std::nullopt;
    }
    void ConfigurarImpressora() override { Inesperado("ConfigurarImpressora"); }
    bool Imprimir(QPrinter&) override {
        Inesperado("Imprimir");
        return false;
    }
    int ExibirModal(QDialog&) override {
        Inesperado("ExibirModal");
        return QDialog::Rejected;
    }

private:
    static void Inesperado(const std::string& o) { QFAIL(("unexpected dialog: " + o).c_str()); }
};

} // namespace

class EditNumeroTest : public QObject {
    Q_OBJECT

    QWidget* janela = nullptr;
    TEditNumero* ed = nullptr;
    TEditNumero* outro = nullptr; // takes the focus when a test leaves the field
    ErrosGravados erros;
    int teclasAceitas = 0;

private slots:
    void initTestCase() { TEditNumero::DefinirSeparadores(u',', u'.'); }

    void init() {
        TEditNumero::DefinirSeparadores(u',', u'.');
        janela = new QWidget;
        auto* layout = new QHBoxLayout(janela);
        ed = new TEditNumero(janela);
        outro = new TEditNumero(janela);
        layout->addWidget(ed);
        layout->addWidget(outro);
        ed->DefinirServicoDialogos(&erros);
        erros.erros.clear();
        teclasAceitas = 0;
        connect(ed, &TEditNumero::OnKeyPress, this, [this](QChar&) { ++teclasAceitas; });
        janela->show();
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela));
    }

    void cleanup() {
        delete janela;
        janela = nullptr;
    }

    // Every typed key is read as meant or refuses the entry whole: a "." under the comma is the decimal separator
    // while the number has none; any other key that cannot make a number, and a value beyond the limits, leave the
    // text as typed, red, with the reason in the tip and the status bar (once), and the value last accepted.
    void filtroDeTeclas_data() {
        QTest::addColumn<bool>("negativo");
        QTest::addColumn<bool>("inteiro");
        QTest::addColumn<bool>("teclado");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("aceitas");
        QTest::addColumn<QString>("motivo"); // part of the refusal's reason; empty: nothing refused
        QTest::newRow("point under the comma reads as the separator")
            << false << false << false << u"0.015"_s << u"0,015"_s << 0.015 << 5 << QString();
        QTest::newRow("keypad point types the comma")
            << false << false << true << u"1.5"_s << u"1,5"_s << 1.5 << 3 << QString();
        QTest::newRow("point after the comma refuses the whole entry")
            << false << false << false << u"1,5.2"_s << u"1,5.2"_s << 1.5 << 4 << u"já tem separador"_s;
        QTest::newRow("second comma refused, the text kept")
            << false << false << false << u"1,5,"_s << u"1,5,"_s << 1.5 << 3 << u"já tem separador"_s;
        QTest::newRow("a letter refuses, no digit kept around it")
            << false << false << false << u"1a+ 2"_s << u"1a+ 2"_s << 1.0 << 4 << u"\"a\""_s;
        QTest::newRow("exponent 1e-5") << false << false << false << u"1e-5"_s << u"1e-5"_s << 1e-5 << 4 << QString();
        QTest::newRow("exponent 1E-5") << false << false << false << u"1E-5"_s << u"1E-5"_s << 1e-5 << 4 << QString();
        QTest::newRow("1e308 refused with the limit, never clamped")
            << false << false << false << u"1e308"_s << u"1e308"_s << 1000.0 << 5 << u"limite do campo, 2147483647"_s;
        QTest::newRow("99999999999999 refused with the limit")
            << false << false << false << u"99999999999999"_s << u"99999999999999"_s << 999999999.0 << 14
            << u"limite do campo, 2147483647"_s;
        QTest::newRow("exponent before any digit refused")
            << false << false << false << u"e5"_s << u"e5"_s << 0.0 << 1 << u"depois de um dígito"_s;
        QTest::newRow("minus refused with the field's minimum")
            << false << false << false << u"-0,001"_s << u"-0,001"_s << 0.0 << 5 << u"negativos (mínimo 0)"_s;
        QTest::newRow("minus accepted when negative")
            << true << false << false << u"-3"_s << u"-3"_s << -3.0 << 2 << QString();
        QTest::newRow("minus after a digit refused")
            << true << false << false << u"3-"_s << u"3-"_s << 3.0 << 1 << u"não cabe nessa posição"_s;
        QTest::newRow("whole numbers take no separator")
            << false << true << false << u"1,5"_s << u"1,5"_s << 1.0 << 2 << u"inteiros"_s;
        QTest::newRow("whole numbers take no point either")
            << false << true << false << u"1.5"_s << u"1.5"_s << 1.0 << 2 << u"inteiros"_s;
        QTest::newRow("whole numbers take no exponent")
            << false << true << false << u"1e5"_s << u"1e5"_s << 1.0 << 2 << u"inteiros"_s;
        QTest::newRow("comma first stays, as the 0 of 0,5")
            << false << false << false << u",5"_s << u",5"_s << 0.5 << 2 << QString();
    }
    void filtroDeTeclas() {
        QFETCH(bool, negativo);
        QFETCH(bool, inteiro);
        QFETCH(bool, teclado);
        QFETCH(QString, teclas);
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QFETCH(int, aceitas);
        QFETCH(QString, motivo);
        DicasDeStatus registro(janela);
        const QStringList& dicas = registro.Dicas;
        QSignalSpy recusas(ed, &TEditNumero::TextoRecusado);
        ed->SetMinimo(negativo ? -100 : 0);
        ed->SetNegativo(negativo);
        if (inteiro)
            ed->SetFormato(TFormato::fInteger);
        QTest::keyClicks(ed, teclas, teclado ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(ed->text(), texto);
        QCOMPARE(ed->Valor(), valor);
        QCOMPARE(teclasAceitas, aceitas);
        const bool recusado = !motivo.isEmpty();
        QCOMPARE(ed->Recusado(), recusado);
        QCOMPARE(dicas.size(), recusado ? 1 : 0);
        QCOMPARE(recusas.count(), recusado ? 1 : 0);
        QCOMPARE(ed->styleSheet().contains(u"#ffd0d0"_s), recusado);
        if (recusado) {
            QVERIFY2(ed->MotivoRecusa().contains(motivo), qPrintable(ed->MotivoRecusa()));
            QCOMPARE(ed->toolTip(), ed->MotivoRecusa());
            QCOMPARE(dicas.front(), ed->MotivoRecusa());
            // Leaving the field keeps the text for the user to correct; the value stays the one last accepted.
            outro->setFocus(Qt::TabFocusReason);
            QCOMPARE(ed->text(), texto);
            QVERIFY(ed->Recusado());
            QCOMPARE(ed->Valor(), valor);
        }
    }

    // A refused entry is corrected where it stands: Backspace back to a number clears the red and takes the value;
    // Escape, F2 and Enter leave it as it is; code that assigns a value replaces it.
    void recusaCorrigida() {
        ed->SetDecimais(2);
        ed->setFocus(Qt::TabFocusReason);
        ed->DefinirFaixaUsual(0.008, 0.2, u"tabela"_s);
        QTest::keyClicks(ed, u"0,0.15"_s);
        QVERIFY(ed->Recusado());
        for (Qt::Key tecla : {Qt::Key_Escape, Qt::Key_F2, Qt::Key_Return, Qt::Key_Tab})
            QTest::keyClick(ed, tecla);
        QCOMPARE(ed->text(), u"0,0.15"_s);
        QVERIFY(ed->Recusado());
        ed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ed, Qt::Key_End);
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(ed, Qt::Key_Backspace);
        QVERIFY(!ed->Recusado());
        QTest::keyClicks(ed, u"15"_s);
        QCOMPARE(ed->Valor(), 0.015);
        QVERIFY(ed->styleSheet().isEmpty());
        QVERIFY(ed->AvisoFaixa().isEmpty());
        // Outside the usual range the value is taken, with a warning in the field.
        ed->selectAll();
        QTest::keyClicks(ed, u"15"_s);
        QVERIFY(!ed->Recusado());
        QCOMPARE(ed->Valor(), 15.0);
        QVERIFY(ed->AvisoFaixa().contains(u"fora da faixa usual"_s));
        QCOMPARE(ed->toolTip(), ed->AvisoFaixa());
        // Undo goes back through what was typed, each text read again.
        QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!ed->Recusado());
        QVERIFY2(ed->text() == u"1"_s || ed->text() == u"0,015"_s, qPrintable(ed->text()));
        QTest::keyClick(ed, Qt::Key_End);
        QTest::keyClicks(ed, u"x"_s);
        QVERIFY(ed->Recusado());
        ed->SetValor(0.02);
        QVERIFY(!ed->Recusado());
        QCOMPARE(ed->text(), u"0,02"_s);
        QVERIFY(ed->toolTip().isEmpty());
    }

    // Enter confirms the field as leaving it does, keeps the focus, and goes on to the window around it.
    void enterEBackspace() {
        ed->SetDecimais(2);
        int enterNaJanela = 0;
        FiltroDeEventos filtro([&](QEvent* e) {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return)
                ++enterNaJanela;
        });
        janela->installEventFilter(&filtro);
        QSignalSpy saiu(ed, &TEditNumero::OnExit);
        ed->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(ed, u"12"_s);
        QTest::keyClick(ed, Qt::Key_Return);
        QCOMPARE(ed->text(), u"12,00"_s);
        QCOMPARE(saiu.count(), 1);
        QCOMPARE(enterNaJanela, 1);
        QVERIFY(ed->hasFocus());
        QCOMPARE(ed->selectedText(), u"12,00"_s);
        QCOMPARE(teclasAceitas, 2);
        QTest::keyClick(ed, Qt::Key_End);
        QTest::keyClick(ed, Qt::Key_Backspace);
        QCOMPARE(ed->text(), u"12,0"_s);
        QCOMPARE(teclasAceitas, 3);
        QCOMPARE(ed->Valor(), 12.0);
    }

    void textoDeMetodoDeEntrada() {
        QInputMethodEvent evento;
        evento.setCommitString(u"1a,5"_s);
        QCoreApplication::sendEvent(ed, &evento);
        QCOMPARE(ed->text(), u"1a,5"_s);
        QVERIFY(ed->Recusado());
        QCOMPARE(teclasAceitas, 3);
    }

    void englishSeparators() {
        TEditNumero::DefinirSeparadores(u'.', u',');
        TEditNumero campo;
        campo.SetDecimais(2);
        // "," is the thousands key here: the decimal separator while the number has none, as pasted.
        QTest::keyClicks(&campo, u"2,5.1"_s);
        QCOMPARE(campo.text(), u"2.5.1"_s);
        QVERIFY(campo.Recusado());
        QCOMPARE(campo.Valor(), 2.5);
        campo.SetValor(0.5);
        QCOMPARE(campo.text(), u"0.50"_s);
    }

    void separadorComTextoSelecionado() {
        ed->SetDecimais(3);
        ed->SetValor(1.5);
        QCOMPARE(ed->text(), u"1,500"_s);
        outro->setFocus(Qt::TabFocusReason);
        ed->setFocus(Qt::TabFocusReason);
        QCOMPARE(ed->selectedText(), u"1,500"_s);
        // The selection goes with the key, so its separator does not count: ",7" replaces it as 0,7.
        QTest::keyClick(ed, ',');
        QCOMPARE(ed->text(), u","_s);
        QTest::keyClick(ed, '7');
        QCOMPARE(ed->text(), u",7"_s);
        QCOMPARE(ed->Valor(), 0.7);
        QCOMPARE(teclasAceitas, 2);
    }

    void manipuladorDescartaTecla() {
        connect(ed, &TEditNumero::OnKeyPress, this, [](QChar& c) {
            if (c == u'5')
                c = QChar();
        });
        QTest::keyClicks(ed, u"152"_s);
        QCOMPARE(ed->text(), u"12"_s);
        QCOMPARE(ed->Valor(), 12.0);
    }

    // Text inserted while typing that does not read as a number is refused whole, like a key.
    void textoInvalidoVolta() {
        QTest::keyClicks(ed, u"12"_s);
        ed->insert(u"x"_s);
        QCOMPARE(ed->text(), u"12x"_s);
        QVERIFY(ed->Recusado());
        QCOMPARE(ed->Valor(), 12.0);

        ed->SetValor(4);
        ed->setText(u"abc"_s); // set by code while settled: the value stays
        QCOMPARE(ed->Valor(), 4.0);
    }

    void menosSozinhoValeZero() {
        ed->SetMinimo(-10);
        ed->SetNegativo(true);
        QSignalSpy mudou(ed, &TEditNumero::OnChange);
        QTest::keyClick(ed, '-');
        QCOMPARE(ed->text(), u"-"_s);
        QCOMPARE(mudou.count(), 1);
        QCOMPARE(ed->Valor(), 0.0);
    }

    void limitesAoDigitar() {
        ed->SetDecimais(2);
        QTest::keyClicks(ed, u"3000000000"_s);
        QCOMPARE(ed->text(), u"3000000000"_s);
        QVERIFY(ed->MotivoRecusa().contains(u"2147483647"_s));
        QCOMPARE(ed->Valor(), 300000000.0);
        QTest::keyClick(ed, Qt::Key_Backspace);
        QVERIFY(!ed->Recusado());
        QCOMPARE(ed->Valor(), 300000000.0);
    }

    void atribuicaoDeValor_data() {
        QTest::addColumn<bool>("inteiro");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("lido");
        QTest::newRow("whole number, half to even down") << true << 0 << 2.5 << u"2"_s << 2.5;
        QTest::newRow("whole number, half to even up") << true << 0 << 3.5 << u"4"_s << 3.5;
        QTest::newRow("above the maximum") << false << 2 << 1e12 << u"2147483647,00"_s << 2147483647.0;
        QTest::newRow("below the minimum") << false << 2 << -5.0 << u"0,00"_s << 0.0;
        QTest::newRow("padded to two characters") << false << 0 << 5.0 << u" 5"_s << 5.0;
        QTest::newRow("more decimals than the field's") << false << 3 << 1.2345 << u"1,2345"_s << 1.2345;
        QTest::newRow("solved slope") << false << 4 << 3.27e-5 << u"0,0000327"_s << 3.27e-5;
        QTest::newRow("solved 58 L/s") << false << 2 << 0.058 << u"0,058"_s << 0.058;
        QTest::newRow("computed, with the field's decimals") << false << 2 << 2.0 / 3 << u"0,67"_s << 2.0 / 3;
        QTest::newRow("computed slope, two significant digits")
            << false << 4 << 3.2712345e-5 << u"0,000033"_s << 3.2712345e-5;
        QTest::newRow("not a number goes to the minimum") << false << 1 << qQNaN() << u"0,0"_s << 0.0;
    }
    void atribuicaoDeValor() {
        QFETCH(bool, inteiro);
        QFETCH(int, decimais);
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QFETCH(double, lido);
        if (inteiro)
            ed->SetFormato(TFormato::fInteger);
        ed->SetDecimais(decimais);
        ed->SetValor(valor);
        QCOMPARE(ed->text(), texto);
        QCOMPARE(ed->Valor(), lido);
    }

    // The padded text a value is shown with reads back as that value once typing starts.
    void textoFormatadoLidoDeVolta() {
        ed->SetValor(5);
        QTest::keyClick(ed, Qt::Key_End);
        QTest::keyClick(ed, '0');
        QVERIFY(ed->Digitando());
        QCOMPARE(ed->text(), u" 50"_s);
        QCOMPARE(ed->Valor(), 50.0);
    }

    // What is typed is what is kept: leaving the field tidies the text, never the value.
    void saidaMantemOValorDigitado_data() {
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<double>("valor");
        QTest::newRow("slope 0,00025") << 4 << u"0,00025"_s << u"0,00025"_s << 0.00025;
        QTest::newRow("more decimals than the field's") << 3 << u"1,23456"_s << u"1,23456"_s << 1.23456;
        QTest::newRow("discharge of 4 L/s") << 2 << u"0,004"_s << u"0,004"_s << 0.004;
        QTest::newRow("leading separator") << 2 << u",5"_s << u"0,50"_s << 0.5;
        QTest::newRow("separator alone") << 2 << u","_s << u"0,00"_s << 0.0;
        QTest::newRow("shown with the field's decimals, kept whole")
            << 2 << u"1,23456789012345"_s << u"1,23"_s << 1.23456789012345;
    }
    void saidaMantemOValorDigitado() {
        QFETCH(int, decimais);
        QFETCH(QString, teclas);
        QFETCH(QString, mostrado);
        QFETCH(double, valor);
        ed->SetDecimais(decimais);
        outro->setFocus(Qt::TabFocusReason);
        ed->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(ed, teclas);
        QString textoNaSaida;
        connect(ed, &TEditNumero::OnExit, this, [&] { textoNaSaida = ed->text(); });
        outro->setFocus(Qt::TabFocusReason);
        QCOMPARE(textoNaSaida, mostrado);
        QCOMPARE(ed->text(), mostrado);
        QCOMPARE(ed->Valor(), valor);
        QVERIFY(!ed->Digitando());
    }

    // Text from the clipboard or a drop is read as a number or refused at once, never shown and then dropped.
    void colarEArrastar_data() {
        QTest::addColumn<bool>("arrastar");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("cell with blanks and point") << false << u" 0.00025\t\n"_s << u"0,00025"_s << 0.00025;
        QTest::newRow("comma") << false << u"315,5"_s << u"315,5"_s << 315.5;
        QTest::newRow("exponent") << false << u"3.27e-5"_s << u"3,27e-5"_s << 3.27e-5;
        QTest::newRow("dropped") << true << u"12.5"_s << u"12,5"_s << 12.5;
        QTest::newRow("words refused") << false << u"abc"_s << u"7,00"_s << 7.0;
        QTest::newRow("negative refused") << false << u"-3"_s << u"7,00"_s << 7.0;
        QTest::newRow("grouping refused") << false << u"1.234,5"_s << u"7,00"_s << 7.0;
        QTest::newRow("drop refused") << true << u"x1"_s << u"7,00"_s << 7.0;
    }
    void colarEArrastar() {
        QFETCH(bool, arrastar);
        QFETCH(QString, colado);
        QFETCH(QString, texto);
        QFETCH(double, valor);
        ed->SetDecimais(2);
        ed->SetValor(7);
        DicasDeStatus registro(janela);
        const QStringList& dicas = registro.Dicas;
        QSignalSpy editado(ed, &TEditNumero::Editado);
        outro->setFocus(Qt::TabFocusReason);
        ed->setFocus(Qt::TabFocusReason);
        if (arrastar) {
            // As a drag from another window arrives: entering, moving, dropping.
            QMimeData dados;
            dados.setText(colado);
            QDragEnterEvent entrar(QPoint(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(ed, &entrar);
            QVERIFY(entrar.isAccepted());
            QDragMoveEvent mover(QPoint(6, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(ed, &mover);
            QDropEvent soltar(QPointF(6, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(ed, &soltar);
        } else {
            QGuiApplication::clipboard()->setText(colado);
            QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
        }
        const bool aceito = texto != u"7,00"_s;
        QCOMPARE(ed->text(), texto);
        QCOMPARE(editado.count(), aceito ? 1 : 0);
        QCOMPARE(dicas.size(), aceito ? 0 : 1);
        if (!aceito)
            QVERIFY2(dicas.front().contains(u"não é um número"_s), qPrintable(dicas.front()));
        outro->setFocus(Qt::TabFocusReason);
        QCOMPARE(ed->Valor(), valor);
    }

    // A click into the field selects all, as Tab does, so that "20" replaces "4,00" instead of making 204,00.
    void cliqueSelecionaTudo() {
        ed->SetDecimais(2);
        ed->SetValor(4);
        outro->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(ed, Qt::LeftButton, {}, QPoint(ed->width() - 8, ed->height() / 2));
        QVERIFY(ed->hasFocus());
        QCOMPARE(ed->selectedText(), u"4,00"_s);
        QTest::keyClicks(ed, u"20"_s);
        QCOMPARE(ed->text(), u"20"_s);
        // A second click, in a field that has the focus, places the cursor.
        QTest::mouseClick(ed, Qt::LeftButton, {}, QPoint(ed->width() - 8, ed->height() / 2));
        QVERIFY(!ed->hasSelectedText());
    }

    // Every change by the user counts as an edit (the windows mark the project changed on it); code does not.
    void edicoesContam_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QKeySequence>("comando");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Delete") << QString() << QKeySequence(Qt::Key_Delete) << QString();
        QTest::newRow("Cut") << QString() << QKeySequence(QKeySequence::Cut) << QString();
        QTest::newRow("Undo") << u"5"_s << QKeySequence(QKeySequence::Undo) << u"12,5"_s;
    }
    void edicoesContam() {
        QFETCH(QString, teclas);
        QFETCH(QKeySequence, comando);
        QFETCH(QString, texto);
        ed->SetDecimais(1);
        ed->SetValor(12.5);
        outro->setFocus(Qt::TabFocusReason);
        ed->setFocus(Qt::TabFocusReason);
        QSignalSpy editado(ed, &TEditNumero::Editado);
        QTest::keyClicks(ed, teclas);
        QTest::keySequence(ed, comando);
        QCOMPARE(ed->text(), texto);
        QCOMPARE(editado.count(), teclas.size() + 1);
        ed->SetValor(3); // code
        QCOMPARE(editado.count(), teclas.size() + 1);
    }

    void campoVazio() {
        ed->SetDecimais(2);
        ed->SetValor(3);
        ed->SetValorZero(7);
        outro->setFocus(Qt::TabFocusReason);
        ed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ed, Qt::Key_Backspace); // the whole text was selected on entry
        QCOMPARE(ed->text(), QString());
        QCOMPARE(ed->Valor(), 7.0);
        outro->setFocus(Qt::TabFocusReason);
        QCOMPARE(ed->text(), QString());
        QCOMPARE(ed->Valor(), 7.0);
    }

    void mensagensDePropriedades() {
        ed->SetMaximo(5);
        ed->SetMinimo(10);
        QCOMPARE(ed->Minimo(), 0.0);
        ed->SetMinimo(5); // a limit equal to the other is accepted
        QCOMPARE(ed->Minimo(), 5.0);
        ed->SetMaximo(2.5);
        QCOMPARE(ed->Maximo(), 5.0);
        ed->SetMaximo(5);
        ed->SetFormato(TFormato::fInteger);
        ed->SetDecimais(2);
        QCOMPARE(ed->Decimais(), 0);
        ed->SetDecimais(0); // zero is no fault
        const std::vector<std::string> esperado = {
            "Ocorreu um erro ao tentar atribuir para a propriedade Minimo um valor maior(10) que a propriedade "
            "Maximo(5) .",
            "Ocorreu um erro ao tentar atribuir para a propriedade Maximo um valor menor(2,5) que a propriedade "
            "Minimo(5) .",
            "Números inteiros não possuem casas decimais.",
        };
        QCOMPARE(erros.erros, esperado);
    }

    void mensagemPeloServicoDaAplicacao() {
        ErrosGravados daAplicacao;
        TEditNumero::DefinirServicoDialogosPadrao(&daAplicacao);
        TEditNumero campo;
        campo.SetMaximo(-1);
        TEditNumero::DefinirServicoDialogosPadrao(nullptr);
        QCOMPARE(daAplicacao.erros.size(), size_t(1));
        QCOMPARE(campo.Maximo(), 2147483647.0);
    }
};

QTEST_MAIN(EditNumeroTest)
#include "EditNumeroTest.moc"
