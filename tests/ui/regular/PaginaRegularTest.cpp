// The "Regulares" page driven like a user would: real widgets on the offscreen platform, the engine
// objects of the window, and every message box answered by the scripted dialog service.
#include "tests/support/ProjetoTeste.h"
#include "tests/ui/Filhos.h"
#include <QtTest>

#include "tests/support/ScriptedDialogService.h"

#include "common/NumberFormat.h"
#include "controls/EditNumero.h"
#include "engine/uRetangular.h"
#include "engine/uTrapezoidal.h"
#include "engine/uTriangular.h"
#include "engine/ucircular.h"
#include "project/Projeto.h"
#include "report/URelatorio.h"
#include "roughness/ArqRugosidade.h"
#include "roughness/FRugosidade.h"
#include "ui/regular/GraficoRegular.h"
#include "ui/regular/PaginaRegular.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

using namespace sulvo;
using namespace Qt::StringLiterals;
using sulvo::testing::Filho;
using sulvo::testing::ScriptedDialogService;

namespace {

// The engine's own messages go to the same scripted boxes as the page's.
class PromptRoteirizado final : public IPrompt {
public:
    explicit PromptRoteirizado(IDialogService& dialogos) : dialogos_(dialogos) {}
    void Mensagem(const std::string& texto) override { dialogos_.Mensagem(texto); }
    bool Confirmar(const std::string& pergunta) override { return dialogos_.PerguntarSimNao(pergunta); }

private:
    IDialogService& dialogos_;
};

bool Amarelo(QWidget* w) {
    return w->palette().color(QPalette::Base) == QColor(Qt::yellow);
}

double MenorY(const SeriePontos& s) {
    double m = 0;
    for (const auto& p : s)
        m = std::min(m, p.y);
    return m;
}

} // namespace

class PaginaRegularTest : public QObject {
    Q_OBJECT

private:
    // One calculation of each regular type, in the order of the types.
    TProjeto projeto_;
    std::unique_ptr<ScriptedDialogService> dialogos_;
    std::unique_ptr<PromptRoteirizado> prompt_;
    std::unique_ptr<QTemporaryDir> pasta_;
    std::unique_ptr<TFRugosidade> rugosidade_;
    std::function<int(QDialog&)> modal_;
    std::unique_ptr<TPaginaRegular> pagina_;

    TPaginaRegular& P() { return *pagina_; }
    template <class T> T& Secao(int tipo) {
        return static_cast<T&>(SemHistoricoNa(projeto_, std::size_t(tipo)).Secao());
    }
    TSulvoTriangular& Tri() { return Secao<TSulvoTriangular>(kTriangular); }
    TSulvoTrapezoidal& Tra() { return Secao<TSulvoTrapezoidal>(kTrapezoidal); }
    TSulvoRetangular& Ret() { return Secao<TSulvoRetangular>(kRetangular); }
    TSulvoCircular& Cir() { return Secao<TSulvoCircular>(kCircular); }
    int TipoAtual() { return int(projeto_.Atual()->Tipo()); }
    std::size_t Passos() { return projeto_.Historico().Passos(); }

    // The user picks a type or an unknown from the lists.
    void EscolherTipo(int tipo) {
        Filho<QComboBox>(P(), "CBTipoSulvo")->setCurrentIndex(tipo);
        P().CBTipoSulvoChange();
    }
    void EscolherIncognita(int k) {
        Filho<QComboBox>(P(), "CbIncognita")->setCurrentIndex(k);
        emit Filho<QComboBox>(P(), "CbIncognita")->activated(k);
    }
    void Digitar(TEditNumero* campo, const QString& texto) {
        campo->setText(QString());
        QTest::keyClicks(campo, texto);
    }
    // The outline series of the selected type (for the circle its lower half).
    SeriePontos Contorno() {
        static const char* const kNomes[] = {"STri1", "STra1", "SRet1", "SCir1"};
        const int tipo = P().TipoSelecionado();
        return P().GraficoRegular()->Secao(tipo)->Pontos(QLatin1String(kNomes[tipo]));
    }
    TEditNumero* Campo(const char* nome) { return P().findChild<TEditNumero*>(QLatin1String(nome)); }

    // The fields take the regional separators when they are built.
    void CriarPagina() {
        pagina_.reset();
        ContextoPaginaRegular ctx{projeto_, *dialogos_};
        ctx.FRugosidade = rugosidade_.get();
        // As the window's type menu: the calculation of that type.
        ctx.IrParaTipo = [this](int tipo) {
            projeto_.Selecionar(projeto_.Calculo(std::size_t(tipo)).Id());
            P().PreencherCamposDados();
        };
        pagina_ = std::make_unique<TPaginaRegular>(std::move(ctx));
        pagina_->resize(770, 470);
        pagina_->show();
        QVERIFY(QTest::qWaitForWindowExposed(pagina_.get()));
    }

private slots:
    void initTestCase() { TEditNumero::DefinirSeparadores(u'.', u','); }

    void init() {
        projeto_.Zerar();
        dialogos_ = std::make_unique<ScriptedDialogService>();
        dialogos_->DefinirModais([this](QDialog& d) { return modal_ ? modal_(d) : int(QDialog::Rejected); });
        prompt_ = std::make_unique<PromptRoteirizado>(*dialogos_);
        for (int t = 0; t < kTiposRegulares; ++t) {
            const auto tipo = static_cast<TipoCalculo>(t);
            projeto_.Carregar(TCalculo(tipo, projeto_.NomeNovo(tipo)));
            SemHistoricoNa(projeto_, std::size_t(t)).Secao().DefinirPrompt(*prompt_);
        }
        pasta_ = std::make_unique<QTemporaryDir>();
        rugosidade_ = std::make_unique<TFRugosidade>(*dialogos_);
        rugosidade_->DefinirPasta(pasta_->path().toStdString());
        modal_ = {};
        CriarPagina();
    }

    void cleanup() {
        pagina_.reset();
        rugosidade_.reset();
        dialogos_.reset(); // fails the test when a scripted message was never shown
        TEditNumero::DefinirSeparadores(u'.', u',');
    }

    // Each check stops the calculation with its message until its field is filled, in the fixed order.
    void conferenciasEmOrdem_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("incognita");
        // Pairs of (message expected while the field is empty, field that silences it).
        QTest::addColumn<QStringList>("passos");
        const QString prof = QStringLiteral("A profundidade deve ser maior do que zero!");
        const QString vazao = QStringLiteral("A vazão deve ser maior do que zero!");
        const QString decl = QStringLiteral("A declividade deve ser maior do que zero!");
        const QString rug = QStringLiteral("A rugosidade do material deve ser maior do que zero!");
        const QString talude = QStringLiteral("A inclinação do talude deve ser maior do que zero!");
        const QString larg = QStringLiteral("A largura da base deve ser maior do que zero!");
        const QString comp = QStringLiteral("O comprimento do canal deve ser maior do que zero!");
        const QString diam = QString::fromUtf8("O diâmetro deve ser maior do que zero!");
        const QString rel =
            QString::fromUtf8("A relação entre a profundidade e o diâmetro deve ser maior do que zero!");
        QTest::newRow("triangulo, vazao")
            << 0 << 0
            << QStringList{prof,   "EdProfundidade:0.8", decl, "EdDeclividade:0.001", rug, "EdRugosidade:0.013",
                           talude, "EdTalude:1.5",       comp, "EdComprimento:100"};
        QTest::newRow("triangulo, talude")
            << 0 << 4
            << QStringList{vazao, "EdVazao:1",          prof, "EdProfundidade:0.8", decl, "EdDeclividade:0.001",
                           rug,   "EdRugosidade:0.013", comp, "EdComprimento:10"};
        QTest::newRow("trapezio, profundidade")
            << 1 << 1 << QStringList{vazao,  "EdVazao:5",    decl, "EdDeclividade:0.001", rug,  "EdRugosidade:0.013",
                                     talude, "EdTalude:1.5", larg, "EdLargura:2",         comp, "EdComprimento:50"};
        QTest::newRow("trapezio, largura")
            << 1 << 5
            << QStringList{vazao, "EdVazao:5",          prof,   "EdProfundidade:1", decl, "EdDeclividade:0.001",
                           rug,   "EdRugosidade:0.013", talude, "EdTalude:1.5",     comp, "EdComprimento:50"};
        QTest::newRow("retangulo, rugosidade")
            << 2 << 3 << QStringList{vazao, "EdVazao:2",   prof, "EdProfundidade:0.6", decl, "EdDeclividade:0.002",
                                     larg,  "EdLargura:2", comp, "EdComprimento:10"};
        // The circle needs a depth too, except when it follows from the depth/diameter ratio.
        QTest::newRow("circulo, vazao") << 3 << 0
                                        << QStringList{prof, "EdProfundidade:0.5", decl, "EdDeclividade:0.001",
                                                       rug,  "EdRugosidade:0.013", diam, "EdDiametro:1"};
        QTest::newRow("circulo, declividade")
            << 3 << 2 << QStringList{vazao, "EdVazao:0.3",        prof, "EdProfundidade:0.5",
                                     rug,   "EdRugosidade:0.013", diam, "EdDiametro:1"};
        QTest::newRow("circulo, diametro")
            << 3 << 4 << QStringList{vazao, "EdVazao:0.3",         prof, "EdProfundidade:0.5",
                                     decl,  "EdDeclividade:0.001", rug,  "EdRugosidade:0.013"};
        QTest::newRow("circulo, diametro e profundidade")
            << 3 << 5 << QStringList{vazao, "EdVazao:0.3791",     decl, "EdDeclividade:0.001",
                                     rug,   "EdRugosidade:0.013", rel,  "EdProDi:0.5"};
    }

    void conferenciasEmOrdem() {
        QFETCH(int, tipo);
        QFETCH(int, incognita);
        QFETCH(QStringList, passos);
        EscolherTipo(tipo);
        EscolherIncognita(incognita);
        for (qsizetype i = 0; i < passos.size(); i += 2) {
            dialogos_->EsperarMensagem(passos[i].toStdString());
            QTest::mouseClick(Filho<QPushButton>(P(), "BCalcular"), Qt::LeftButton);
            QVERIFY2(dialogos_->RoteiroCumprido(), qPrintable(passos[i]));
            QVERIFY(!Filho<QPushButton>(P(), "BtRelatorio")->isEnabled());
            QVERIFY(Filho<QLineEdit>(P(), "EdArea")->text().isEmpty());
            const QStringList campo = passos[i + 1].split(u':');
            Digitar(Campo(campo[0].toLatin1().constData()), campo[1]);
        }
        // Every check passes: the section is solved and the report may be made; the calculation is a step of the
        // history (it writes the solved field), the fields typed before it another.
        QTest::mouseClick(Filho<QPushButton>(P(), "BCalcular"), Qt::LeftButton);
        QVERIFY(!Filho<QLineEdit>(P(), "EdArea")->text().isEmpty());
        QVERIFY(Filho<QPushButton>(P(), "BtRelatorio")->isEnabled());
        QCOMPARE(projeto_.TextoDesfazer(), std::string("Calcular"));
        QVERIFY(projeto_.Atual()->Calculado);
        QCOMPARE(TipoAtual(), tipo);
    }

    // Each calculation keeps its unknown and its values: going to the triangle shows the triangle's, never the
    // trapezoid's; coming back shows the trapezoid's again.
    void cadaCalculoGuardaSeusValores() {
        EscolherTipo(kTrapezoidal);
        EscolherIncognita(5);
        Digitar(Filho<TEditNumero>(P(), "EdVazao"), QStringLiteral("5"));
        QVERIFY(Filho<TEditNumero>(P(), "EdLargura")->isReadOnly());
        EscolherTipo(kTriangular);
        QCOMPARE(Filho<QComboBox>(P(), "CbIncognita")->currentIndex(), 0);
        QVERIFY(Filho<TEditNumero>(P(), "EdVazao")->isReadOnly() && Amarelo(Filho<TEditNumero>(P(), "EdVazao")));
        QVERIFY(Filho<TEditNumero>(P(), "EdVazao")->text().isEmpty());
        QCOMPARE(Tri().Q, 0.0);
        QCOMPARE(Tra().Q, 5.0); // typed, then handed to its calculation on the way out
        Digitar(Filho<TEditNumero>(P(), "EdProfundidade"), QStringLiteral("0.7"));
        EscolherTipo(kTrapezoidal);
        QCOMPARE(Filho<QComboBox>(P(), "CbIncognita")->currentIndex(), 5);
        QVERIFY(Filho<TEditNumero>(P(), "EdLargura")->isReadOnly() &&
                !Filho<TEditNumero>(P(), "EdTalude")->isReadOnly());
        QCOMPARE(Filho<TEditNumero>(P(), "EdVazao")->Valor(), 5.0);
        QVERIFY(Filho<TEditNumero>(P(), "EdProfundidade")->text().isEmpty());
        QCOMPARE(Tri().H, 0.7);
        QCOMPARE(int(Tra().Incognita), 5);
        QCOMPARE(int(Tri().Incognita), 0);
    }

    void listasEVisibilidadePorTipo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("ultimas");
        QTest::addColumn<bool>("circular");
        QTest::addColumn<bool>("largura");
        QTest::addColumn<bool>("talude");
        QTest::newRow("triangulo") << 0 << QString::fromUtf8("Inclinação do Talude") << false << false << true;
        QTest::newRow("trapezio") << 1 << QString::fromUtf8("Inclinação do Talude|Largura da Base") << false << true
                                  << true;
        QTest::newRow("retangulo") << 2 << QStringLiteral("Largura da Base") << false << true << false;
        QTest::newRow("circulo") << 3 << QString::fromUtf8("Diâmetro|Diâmetro e Profundidade") << true << false
                                 << false;
    }

    void listasEVisibilidadePorTipo() {
        QFETCH(int, tipo);
        QFETCH(QString, ultimas);
        QFETCH(bool, circular);
        QFETCH(bool, largura);
        QFETCH(bool, talude);
        EscolherTipo(tipo);
        QStringList itens;
        for (int i = 0; i < Filho<QComboBox>(P(), "CbIncognita")->count(); ++i)
            itens << Filho<QComboBox>(P(), "CbIncognita")->itemText(i);
        QCOMPARE(itens.mid(0, 4),
                 (QStringList{QString::fromUtf8("Vazão"), QStringLiteral("Profundidade Normal"),
                              QStringLiteral("Declividade"), QStringLiteral("Coeficiente de Rugosidade")}));
        QCOMPARE(itens.mid(4).join(u'|'), ultimas);
        QCOMPARE(Filho<QWidget>(P(), "PanelCircular")->isVisibleTo(&P()), circular);
        QCOMPARE(Filho<QWidget>(P(), "PanelPrismatico")->isVisibleTo(&P()), !circular);
        QCOMPARE(Filho<QWidget>(P(), "PanelMovTerra")->isVisibleTo(&P()), !circular);
        QCOMPARE(Filho<TEditNumero>(P(), "EdLargura")->isVisibleTo(&P()), largura);
        QCOMPARE(Filho<QLabel>(P(), "LabelLarguraUnidade")->isVisibleTo(&P()), largura);
        QCOMPARE(Filho<TEditNumero>(P(), "EdTalude")->isVisibleTo(&P()), talude);
        QCOMPARE(Filho<QLabel>(P(), "LabelTalude")->isVisibleTo(&P()), talude);
        QVERIFY(!Filho<TEditNumero>(P(), "EdProDi")->isVisibleTo(&P()));
        QCOMPARE(P().GraficoRegular()->currentIndex(), tipo);
        QCOMPARE(Filho<TDesenhoTipoSulvo>(P(), "ImagemTipo")->Tipo(), tipo);
        QCOMPARE(TipoAtual(), tipo);
    }

    void incognitaEUmPassoEDesabilitaRelatorio() {
        EscolherTipo(kTriangular); // the calculation shown already: nothing changes
        QCOMPARE(Passos(), std::size_t(0));
        Filho<QPushButton>(P(), "BtRelatorio")->setEnabled(true);
        EscolherIncognita(2);
        QCOMPARE(Passos(), std::size_t(1));
        QCOMPARE(projeto_.TextoDesfazer(), std::string("Alterar Incógnita"));
        QVERIFY(!Filho<QPushButton>(P(), "BtRelatorio")->isEnabled());
        QCOMPARE(int(projeto_.IndIncognita), 2);
        // The roughness unknown also locks its table button.
        EscolherIncognita(3);
        QVERIFY(Filho<TEditNumero>(P(), "EdRugosidade")->isReadOnly());
        QVERIFY(!Filho<QAbstractButton>(P(), "BtRugosidade")->isEnabled());
        QVERIFY(!Filho<TEditNumero>(P(), "EdDeclividade")->isReadOnly());
        QVERIFY(!Amarelo(Filho<TEditNumero>(P(), "EdDeclividade")));
    }

    void circuloDiametroEProfundidadeMostraRelacao() {
        EscolherTipo(kCircular);
        EscolherIncognita(5);
        QVERIFY(Filho<TEditNumero>(P(), "EdProDi")->isVisibleTo(&P()));
        QVERIFY(Filho<QLabel>(P(), "LabelProDi")->isVisibleTo(&P()));
        QVERIFY(Filho<TEditNumero>(P(), "EdDiametro")->isReadOnly() &&
                Filho<TEditNumero>(P(), "EdProfundidade")->isReadOnly());
        QVERIFY(Amarelo(Filho<TEditNumero>(P(), "EdDiametro")) && Amarelo(Filho<TEditNumero>(P(), "EdProfundidade")));
        Digitar(Filho<TEditNumero>(P(), "EdVazao"), QStringLiteral("0.3791"));
        Digitar(Filho<TEditNumero>(P(), "EdDeclividade"), QStringLiteral("0.001"));
        Digitar(Filho<TEditNumero>(P(), "EdRugosidade"), QStringLiteral("0.013"));
        Digitar(Filho<TEditNumero>(P(), "EdProDi"), QStringLiteral("0.5"));
        P().BCalcularClick();
        // Solved values show the field's two decimals; the field keeps them whole.
        QCOMPARE(Filho<TEditNumero>(P(), "EdDiametro")->text(), QStringLiteral("1.00"));
        QCOMPARE(Filho<TEditNumero>(P(), "EdDiametro")->Valor(), Cir().D);
        QVERIFY(Filho<TEditNumero>(P(), "EdProfundidade")->text().startsWith(QStringLiteral("0.500")));
        QCOMPARE(Filho<QLineEdit>(P(), "EdMovTerra")->text(), QString()); // a conduit has no earthwork
        // How full it runs, y/D, in the earthwork's place: half full, as asked.
        QVERIFY(Filho<QLineEdit>(P(), "EdRelacaoYD")->isVisibleTo(&P()));
        QVERIFY(!Filho<QWidget>(P(), "PanelMovTerra")->isVisibleTo(&P()));
        QCOMPARE(Filho<QLineEdit>(P(), "EdRelacaoYD")->text(), QStringLiteral("0.500"));
        // The drawing follows the solved diameter.
        SeriePontos topo = P().GraficoRegular()->Secao(kCircular)->Pontos(QStringLiteral("SCir3"));
        QVERIFY(!topo.empty());
        QCOMPARE(topo.back().x, Cir().D);
        EscolherIncognita(0);
        QVERIFY(!Filho<TEditNumero>(P(), "EdProDi")->isVisibleTo(&P()));
        // A prismatic section has no y/D.
        EscolherTipo(kTrapezoidal);
        QVERIFY(!Filho<QLineEdit>(P(), "EdRelacaoYD")->isVisibleTo(&P()));
    }

    void profundidadeResolvidaComTresDecimaisRedesenha() {
        EscolherTipo(kTrapezoidal);
        EscolherIncognita(1);
        Digitar(Filho<TEditNumero>(P(), "EdVazao"), QStringLiteral("5"));
        Digitar(Filho<TEditNumero>(P(), "EdDeclividade"), QStringLiteral("0.001"));
        Digitar(Filho<TEditNumero>(P(), "EdRugosidade"), QStringLiteral("0.013"));
        Digitar(Filho<TEditNumero>(P(), "EdTalude"), QStringLiteral("1.5"));
        Digitar(Filho<TEditNumero>(P(), "EdLargura"), QStringLiteral("2"));
        Digitar(Filho<TEditNumero>(P(), "EdFolga"), QStringLiteral("0.3"));
        Digitar(Filho<TEditNumero>(P(), "EdComprimento"), QStringLiteral("100"));
        P().AtualizarGrafico();
        QCOMPARE(MenorY(Contorno()), -0.3); // no depth yet: the outline is the freeboard alone
        QTest::keyClick(Filho<TEditNumero>(P(), "EdComprimento"), Qt::Key_Return); // Enter in a field runs "Calcular"
        QVERIFY(Tra().H > 0.5 && Tra().H < 2.0);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\.\\d{3,}$"))
                    .match(Filho<TEditNumero>(P(), "EdProfundidade")->text())
                    .hasMatch());
        QCOMPARE(Filho<TEditNumero>(P(), "EdProfundidade")->text(),
                 Filho<TEditNumero>(P(), "EdProfundidade")->TextoDoValor(Tra().H));
        QCOMPARE(MenorY(Contorno()), -(Tra().H + 0.3));
        QCOMPARE(Filho<QLineEdit>(P(), "EdMovTerra")->text(),
                 QString::fromStdString(FormatarFixo(Tra().Vol_Terra, 3, '.')));

        // Solving the discharge leaves the drawing as it was, even with a new depth in the field.
        EscolherIncognita(0);
        Filho<TEditNumero>(P(), "EdProfundidade")->SetValor(2.0);
        const SeriePontos antes = Contorno();
        P().BCalcularClick();
        QVERIFY(Filho<QPushButton>(P(), "BtRelatorio")->isEnabled());
        QVERIFY(Contorno() == antes);
        QCOMPARE(Filho<TEditNumero>(P(), "EdVazao")->text(), Filho<TEditNumero>(P(), "EdVazao")->TextoDoValor(Tra().Q));
    }

    // What an engineer types under the comma is read as meant or refused where typed, the text kept and red; the
    // page does not calculate with a refused field. An n of 15 (a slip for 0,015) is calculated and warned of in
    // the field, on the page and in the report.
    void entradasDigitadasLidasOuRecusadas_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("recusado");
        QTest::addColumn<double>("valor");
        QTest::newRow("n 0.015") << u"EdRugosidade"_s << u"0.015"_s << false << 0.015;
        QTest::newRow("slope 0.001") << u"EdDeclividade"_s << u"0.001"_s << false << 0.001;
        QTest::newRow("Q 1e308") << u"EdVazao"_s << u"1e308"_s << true << 0.0;
        QTest::newRow("depth 99999999999999") << u"EdProfundidade"_s << u"99999999999999"_s << true << 0.0;
        QTest::newRow("Q 99999999999999") << u"EdVazao"_s << u"99999999999999"_s << true << 0.0;
        QTest::newRow("slope -0,001") << u"EdDeclividade"_s << u"-0,001"_s << true << 0.0;
        QTest::newRow("n -0,001") << u"EdRugosidade"_s << u"-0,001"_s << true << 0.0;
        QTest::newRow("depth 1e308") << u"EdProfundidade"_s << u"1e308"_s << true << 0.0;
    }
    void entradasDigitadasLidasOuRecusadas() {
        QFETCH(QString, campo);
        QFETCH(QString, teclas);
        QFETCH(bool, recusado);
        QFETCH(double, valor);
        TEditNumero::DefinirSeparadores(u',', u'.');
        CriarPagina();
        EscolherTipo(kRetangular);
        EscolherIncognita(4); // the base width: the four Manning fields are typed
        auto* ed = Filho<TEditNumero>(P(), campo.toLatin1().constData());
        ed->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(ed, teclas);
        QTest::keyClick(ed, Qt::Key_Tab);
        QCOMPARE(ed->Recusado(), recusado);
        if (recusado) {
            QCOMPARE(ed->text(), teclas);
            QVERIFY(!ed->toolTip().isEmpty());
            // Calcular names the field and its reason, and calculates nothing.
            Digitar(Filho<TEditNumero>(P(), "EdLargura"), QStringLiteral("2"));
            dialogos_->EsperarMensagem(("O valor digitado em \"" + ed->accessibleName().remove(u" :"_s) +
                                        "\" foi recusado. " + ed->MotivoRecusa() + " Corrija-o para continuar.")
                                           .toStdString());
            P().BCalcularClick();
            QVERIFY(!projeto_.Calculo(std::size_t(kRetangular)).Calculado);
            QVERIFY(Filho<QLineEdit>(P(), "EdArea")->text().isEmpty());
        } else {
            QCOMPARE(ed->Valor(), valor);
        }
    }

    void nImplausivelAvisado() {
        TEditNumero::DefinirSeparadores(u',', u'.');
        CriarPagina();
        EscolherTipo(kRetangular);
        EscolherIncognita(1);
        Digitar(Filho<TEditNumero>(P(), "EdVazao"), QStringLiteral("5"));
        Digitar(Filho<TEditNumero>(P(), "EdDeclividade"), QStringLiteral("0,001"));
        Digitar(Filho<TEditNumero>(P(), "EdRugosidade"), QStringLiteral("15"));
        Digitar(Filho<TEditNumero>(P(), "EdLargura"), QStringLiteral("2"));
        Digitar(Filho<TEditNumero>(P(), "EdComprimento"), QStringLiteral("10"));
        QVERIFY(Filho<TEditNumero>(P(), "EdRugosidade")->AvisoFaixa().contains(u"fora da faixa usual"_s));
        P().BCalcularClick();
        const TSulvo& s = projeto_.Calculo(std::size_t(kRetangular)).Secao();
        QVERIFY(projeto_.Calculo(std::size_t(kRetangular)).Calculado);
        const QString aviso = u"Coeficiente de Rugosidade = 15,0000 está fora da faixa usual, de 0,008 a 0,2"_s;
        QVERIFY2(Filho<QLabel>(P(), "LabelAvisos")->text().contains(aviso),
                 qPrintable(Filho<QLabel>(P(), "LabelAvisos")->text()));
        const TRelatorio rel = GerarRelatorioRegular(s, "Profundidade", {}, [] { return TImagemGrafico{}; }, {});
        QVERIFY(QString::fromStdString(rel.Texto).contains(aviso));
    }

    // Results: the area with 4 decimals, every other number with 3, in the regional notation.
    void resultadosComVirgula() {
        TEditNumero::DefinirSeparadores(u',', u'.');
        CriarPagina();
        EscolherTipo(kRetangular);
        EscolherIncognita(0);
        Digitar(Filho<TEditNumero>(P(), "EdProfundidade"), QStringLiteral("1,75"));
        Digitar(Filho<TEditNumero>(P(), "EdDeclividade"), QStringLiteral("0,001"));
        Digitar(Filho<TEditNumero>(P(), "EdRugosidade"), QStringLiteral("0,013"));
        Digitar(Filho<TEditNumero>(P(), "EdLargura"), QStringLiteral("2"));
        Digitar(Filho<TEditNumero>(P(), "EdComprimento"), QStringLiteral("10"));
        P().BCalcularClick();
        QCOMPARE(Filho<QLineEdit>(P(), "EdArea")->text(), QStringLiteral("3,5000"));
        QCOMPARE(Filho<QLineEdit>(P(), "EdSuperficie")->text(), QStringLiteral("2,000"));
        QCOMPARE(Filho<QLineEdit>(P(), "EdPerimetro")->text(), QStringLiteral("5,500"));
        QCOMPARE(Filho<QLineEdit>(P(), "EdMovTerra")->text(), QStringLiteral("35,000"));
        const QRegularExpression tres(QStringLiteral("^\\d+,\\d{3}$"));
        for (QLineEdit* t : {Filho<QLineEdit>(P(), "EdProfCrit"), Filho<QLineEdit>(P(), "EdNFroud"),
                             Filho<QLineEdit>(P(), "EdVelocidade"), Filho<QLineEdit>(P(), "EdEnergia")})
            QVERIFY2(tres.match(t->text()).hasMatch(), qPrintable(t->text()));
        QCOMPARE(Filho<QLineEdit>(P(), "EdRegime")->text(), QString::fromStdString(Ret().Regime));
        QCOMPARE(Filho<TEditNumero>(P(), "EdVazao")->text(), Filho<TEditNumero>(P(), "EdVazao")->TextoDoValor(Ret().Q));
        QVERIFY(Filho<TEditNumero>(P(), "EdVazao")->text().contains(u','));
    }

    // A solver that fails leaves the page as it was; its own message is the only one shown.
    void solucaoQueFalhaNaoMudaAPagina() {
        EscolherTipo(kCircular);
        EscolherIncognita(1);
        Digitar(Filho<TEditNumero>(P(), "EdVazao"), QStringLiteral("2"));
        Digitar(Filho<TEditNumero>(P(), "EdDeclividade"), QStringLiteral("0.001"));
        Digitar(Filho<TEditNumero>(P(), "EdRugosidade"), QStringLiteral("0.013"));
        Digitar(Filho<TEditNumero>(P(), "EdDiametro"), QStringLiteral("1"));
        dialogos_->EsperarMensagem(
            std::string("N\xC3\xA3o \xC3\xA9 poss\xC3\xADvel alcan\xC3\xA7\x61r esta vaz\xC3\xA3o! A vaz\xC3\xA3o "
                        "m\xC3\xA1xima deste conduto \xC3\xA9 0,81558 m\xC2\xB3/s, a uma profundidade de 0,93818 m "
                        "(y/D = 0,93818)."));
        P().BCalcularClick();
        QVERIFY(Filho<TEditNumero>(P(), "EdProfundidade")->text().isEmpty());
        QVERIFY(Filho<QLineEdit>(P(), "EdArea")->text().isEmpty());
        QVERIFY(!Filho<QPushButton>(P(), "BtRelatorio")->isEnabled());
    }

    // A key the field takes disables the report at once; leaving the field makes the typing one step.
    void teclaDesabilitaRelatorioESairEUmPasso() {
        Filho<QPushButton>(P(), "BtRelatorio")->setEnabled(true);
        QTest::keyClick(Filho<TEditNumero>(P(), "EdComprimento"), Qt::Key_7);
        QVERIFY(!Filho<QPushButton>(P(), "BtRelatorio")->isEnabled());
        QCOMPARE(Filho<TEditNumero>(P(), "EdComprimento")->text(), QStringLiteral("7"));
        QCOMPARE(Passos(), std::size_t(0));
        emit Filho<TEditNumero>(P(), "EdComprimento")->OnExit();
        QCOMPARE(Passos(), std::size_t(1));
        QCOMPARE(Tri().Comp, 7.0);
        // Delete is an edit too; leaving a field unchanged is none.
        Filho<TEditNumero>(P(), "EdComprimento")->selectAll();
        QTest::keyClick(Filho<TEditNumero>(P(), "EdComprimento"), Qt::Key_Delete);
        emit Filho<TEditNumero>(P(), "EdComprimento")->OnExit();
        emit Filho<TEditNumero>(P(), "EdComprimento")->OnExit();
        QCOMPARE(Passos(), std::size_t(2));
        QCOMPARE(Tri().Comp, 0.0);
        // A field of another page shares the handler.
        TEditNumero outro;
        P().ConectarCampoNumerico(&outro);
        Filho<QPushButton>(P(), "BtRelatorio")->setEnabled(true);
        QTest::keyClick(&outro, Qt::Key_1);
        QVERIFY(!Filho<QPushButton>(P(), "BtRelatorio")->isEnabled());
    }

    void sairDeUmaDimensaoRedesenha() {
        P().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&P()));
        EscolherTipo(kRetangular);
        Filho<TEditNumero>(P(), "EdLargura")->setFocus();
        QTest::keyClicks(Filho<TEditNumero>(P(), "EdLargura"), QStringLiteral("3"));
        Filho<TEditNumero>(P(), "EdFolga")->setFocus(); // leaving the base width
        QTRY_COMPARE(Contorno().size(), std::size_t(4));
        QTRY_COMPARE(Contorno().back().x, 3.0);
        QTest::keyClicks(Filho<TEditNumero>(P(), "EdFolga"), QStringLiteral("0.25"));
        Filho<TEditNumero>(P(), "EdComprimento")->setFocus();
        QTRY_COMPARE(MenorY(Contorno()), -0.25);
    }

    void popupDeRugosidade() {
        QStringList entradas;
        for (QAction* a : Filho<QMenu>(P(), "PpMRugosidade")->actions())
            entradas << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(entradas.join(u'|'),
                 QString::fromUtf8("Condutos Circulares|-|Canais Revestidos|-|Cursos D'Água Dragados ou Escavados|"
                                   "Cursos D'Água Naturais Menores|Enchentes|Cursos D'Água Naturais Maiores"));
        QCOMPARE(Filho<QMenu>(P(), "PpMRugosidade")->defaultAction(), Filho<QAction>(P(), "CanaisRevestidos1"));
    }

    // A coefficient picked from a table goes into the field with its 4 decimals and is one step of the history; the
    // results of the former coefficient go with it. Cancel changes nothing.
    void coeficienteDaTabela() {
        TArqRugosidade tabela;
        tabela.Registros = {{"PVC", 0.009, 0.011, 0.010}, {"Concreto", 0.012, 0.016, 0.013}};
        QVERIFY(tabela.GravarArquivo((std::filesystem::path(pasta_->path().toStdString()) / "2.cdb").string()));
        QString titulo;
        modal_ = [&titulo](QDialog& d) {
            auto& dialogo = static_cast<TFRugosidade&>(d);
            titulo = dialogo.windowTitle();
            dialogo.show();
            QTest::mouseClick(dialogo.SpeedButton4, Qt::LeftButton); // the last row
            QTest::mouseClick(dialogo.BtOk, Qt::LeftButton);
            return dialogo.result();
        };
        Filho<QPushButton>(P(), "BtRelatorio")->setEnabled(true);
        const std::size_t antes = Passos();
        Filho<QAction>(P(), "CondutosCirculares1")->trigger();
        QCOMPARE(titulo, QStringLiteral("Tabela de Rugosidade para Condutos Circulares"));
        QCOMPARE(Filho<TEditNumero>(P(), "EdRugosidade")->text(), QStringLiteral("0.0130"));
        QCOMPARE(Filho<TEditNumero>(P(), "EdRugosidade")->Valor(), 0.013);
        QCOMPARE(Passos(), antes + 1);
        QVERIFY(!Filho<QPushButton>(P(), "BtRelatorio")->isEnabled());

        modal_ = [](QDialog&) { return int(QDialog::Rejected); };
        Filho<QAction>(P(), "Enchentes1")->trigger();
        QCOMPARE(rugosidade_->TipoTabela, 4);
        QCOMPARE(Filho<TEditNumero>(P(), "EdRugosidade")->text(), QStringLiteral("0.0130"));
        QCOMPARE(Passos(), antes + 1);

        // The row's minimum and maximum stay beside the coefficient: a calculation shows the depth with both.
        EscolherTipo(kTrapezoidal);
        EscolherIncognita(1);
        QVERIFY(Filho<TEditNumero>(P(), "EdRugosidade")->text().isEmpty()); // the trapezoid's own n, none yet
        modal_ = [](QDialog& d) {
            auto& dialogo = static_cast<TFRugosidade&>(d);
            dialogo.show();
            QTest::mouseClick(dialogo.SpeedButton4, Qt::LeftButton);
            QTest::mouseClick(dialogo.BtOk, Qt::LeftButton);
            return dialogo.result();
        };
        Filho<QAction>(P(), "CondutosCirculares1")->trigger();
        for (auto [campo, texto] : {std::pair{Filho<TEditNumero>(P(), "EdVazao"), "5.39"},
                                    {Filho<TEditNumero>(P(), "EdDeclividade"), "0.001"},
                                    {Filho<TEditNumero>(P(), "EdComprimento"), "100"},
                                    {Filho<TEditNumero>(P(), "EdTalude"), "1.5"},
                                    {Filho<TEditNumero>(P(), "EdLargura"), "2"}})
            Digitar(campo, QLatin1String(texto));
        P().BCalcularClick();
        QVERIFY(Filho<QLabel>(P(), "LabelFaixaN")->isVisibleTo(&P()));
        QCOMPARE(Filho<QLabel>(P(), "LabelFaixaN")->text(),
                 QString::fromUtf8("Profundidade Normal: 0.929 m (0.891 a 1.034 m com n mínimo e máximo)"));
        QCOMPARE(Tra().FaixaN.Minimo, 0.012);
        // A coefficient typed by hand has no band, even when it is typed back to the table's value.
        Digitar(Filho<TEditNumero>(P(), "EdRugosidade"), QStringLiteral("0.014"));
        Digitar(Filho<TEditNumero>(P(), "EdRugosidade"), QStringLiteral("0.013"));
        P().BCalcularClick();
        QVERIFY(!Filho<QLabel>(P(), "LabelFaixaN")->isVisibleTo(&P()));
        QVERIFY(!Tra().FaixaN.Definida());
    }

    void ajudaPorTipo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("topico");
        QTest::newRow("triangulo") << 0 << 211;
        QTest::newRow("trapezio") << 1 << 212;
        QTest::newRow("retangulo") << 2 << 214;
        QTest::newRow("circulo") << 3 << 213;
    }

    void ajudaPorTipo() {
        QFETCH(int, tipo);
        QFETCH(int, topico);
        EscolherTipo(tipo);
        QSignalSpy ajuda(&P(), &TPaginaRegular::PedirAjuda);
        QTest::mouseClick(Filho<QPushButton>(P(), "Button1"), Qt::LeftButton);
        QCOMPARE(ajuda.size(), 1);
        QCOMPARE(ajuda.first().first().toInt(), topico);
    }

    void ordemDeFoco() {
        const QList<QWidget*> esperada{
            Filho<QComboBox>(P(), "CBTipoSulvo"),        Filho<QComboBox>(P(), "CbIncognita"),
            Filho<TEditNumero>(P(), "EdVazao"),          Filho<TEditNumero>(P(), "EdProfundidade"),
            Filho<TEditNumero>(P(), "EdDeclividade"),    Filho<TEditNumero>(P(), "EdRugosidade"),
            Filho<QAbstractButton>(P(), "BtRugosidade"), Filho<TEditNumero>(P(), "EdDiametro"),
            Filho<TEditNumero>(P(), "EdProDi"),          Filho<TEditNumero>(P(), "EdFolga"),
            Filho<TEditNumero>(P(), "EdComprimento"),    Filho<TEditNumero>(P(), "EdTalude"),
            Filho<TEditNumero>(P(), "EdLargura"),        Filho<QPushButton>(P(), "Button1"),
            Filho<QPushButton>(P(), "BCalcular"),        Filho<QPushButton>(P(), "BtRelatorio"),
            Filho<QPushButton>(P(), "Button4")};
        QList<QWidget*> cadeia;
        QWidget* w = Filho<QComboBox>(P(), "CBTipoSulvo");
        do {
            if (esperada.contains(w))
                cadeia << w;
            w = w->nextInFocusChain();
        } while (w != Filho<QComboBox>(P(), "CBTipoSulvo"));
        QCOMPARE(cadeia, esperada);
    }

    // The field reader hands the shown calculation its fields and unknown, as one step; the others keep theirs.
    void lerCamposDados() {
        Tri().Q = 9;
        P().PreencherCamposDados();
        EscolherTipo(kTrapezoidal);
        EscolherIncognita(5);
        Digitar(Filho<TEditNumero>(P(), "EdVazao"), QStringLiteral("5"));
        Digitar(Filho<TEditNumero>(P(), "EdProfundidade"), QStringLiteral("1.2"));
        Digitar(Filho<TEditNumero>(P(), "EdDeclividade"), QStringLiteral("0.0005"));
        Digitar(Filho<TEditNumero>(P(), "EdRugosidade"), QStringLiteral("0.015"));
        Digitar(Filho<TEditNumero>(P(), "EdTalude"), QStringLiteral("2"));
        Filho<TEditNumero>(P(), "EdLargura")->SetValor(3); // the unknown's field takes no typing
        Digitar(Filho<TEditNumero>(P(), "EdFolga"), QStringLiteral("0.4"));
        Digitar(Filho<TEditNumero>(P(), "EdComprimento"), QStringLiteral("250"));
        const std::size_t antes = Passos();
        P().LerCamposDados();
        QCOMPARE(Passos(), antes + 1);
        QCOMPARE(projeto_.TextoDesfazer(), std::string("Alterar Vazão"));
        QCOMPARE(TipoAtual(), 1);
        QCOMPARE(Tra().Q, 5.0);
        QCOMPARE(Tra().H, 1.2);
        QCOMPARE(Tra().I, 0.0005);
        QCOMPARE(Tra().n, 0.015);
        QCOMPARE(Tra().z, 2.0);
        QCOMPARE(Tra().b, 3.0);
        QCOMPARE(Tra().f, 0.4);
        QCOMPARE(Tra().Comp, 250.0);
        QCOMPARE(int(Tra().Incognita), 5);
        QCOMPARE(Tri().Q, 9.0);
        P().LerCamposDados(); // nothing new: no step
        QCOMPARE(Passos(), antes + 1);
        projeto_.Desfazer();
        QCOMPARE(Tra().Q, 0.0);
    }

    // Filling from the calculation: zeros show as empty fields, the type's layout comes back with the unknown
    // saved for the section, also when the unknown chosen last (IndIncognita) was another.
    void preencherCamposDados() {
        Cir().Q = 0.3791;
        Cir().H = 0;
        Cir().D = 1;
        Cir().I = 0.001;
        Cir().n = 0.013;
        Cir().T = 0.5;
        Cir().Incognita = 5;
        projeto_.Selecionar(projeto_.Calculo(kCircular).Id());
        projeto_.IndIncognita = 1;
        Filho<TEditNumero>(P(), "EdProfundidade")->SetValor(7);
        P().PreencherCamposDados();
        QCOMPARE(Filho<QComboBox>(P(), "CBTipoSulvo")->currentIndex(), 3);
        QVERIFY(Filho<QWidget>(P(), "PanelCircular")->isVisibleTo(&P()));
        QCOMPARE(Filho<QComboBox>(P(), "CbIncognita")->currentIndex(), 5);
        QVERIFY(Filho<TEditNumero>(P(), "EdProDi")->isVisibleTo(&P()));
        QVERIFY(Filho<TEditNumero>(P(), "EdDiametro")->isReadOnly());
        QCOMPARE(Filho<TEditNumero>(P(), "EdVazao")->text(),
                 QStringLiteral("0.3791")); // as saved, not rounded to the field's decimals
        QCOMPARE(Filho<TEditNumero>(P(), "EdProfundidade")->text(), QString());
        QCOMPARE(Filho<TEditNumero>(P(), "EdDiametro")->text(), QStringLiteral("1.00"));
        QCOMPARE(Filho<TEditNumero>(P(), "EdProDi")->text(), QStringLiteral("0.50"));
        QCOMPARE(Filho<TEditNumero>(P(), "EdRugosidade")->text(), QStringLiteral("0.0130"));
        QCOMPARE(P().GraficoRegular()->currentIndex(), 3);
        QCOMPARE(P().GraficoRegular()->Secao(kCircular)->Pontos(QStringLiteral("SCir3")).back().x, 1.0);
        QCOMPARE(Passos(), std::size_t(0)); // showing is no edit
    }

    void limparCamposDados() {
        EscolherTipo(kRetangular);
        EscolherIncognita(2);
        Digitar(Filho<TEditNumero>(P(), "EdVazao"), QStringLiteral("2"));
        Digitar(Filho<TEditNumero>(P(), "EdProfundidade"), QStringLiteral("0.6"));
        Digitar(Filho<TEditNumero>(P(), "EdRugosidade"), QStringLiteral("0.013"));
        Digitar(Filho<TEditNumero>(P(), "EdLargura"), QStringLiteral("2"));
        Digitar(Filho<TEditNumero>(P(), "EdComprimento"), QStringLiteral("10"));
        P().BCalcularClick();
        QVERIFY(!Filho<QLineEdit>(P(), "EdArea")->text().isEmpty());
        P().LimparCamposDados();
        for (QLineEdit* t : {Filho<QLineEdit>(P(), "EdArea"), Filho<QLineEdit>(P(), "EdPerimetro"),
                             Filho<QLineEdit>(P(), "EdSuperficie"), Filho<QLineEdit>(P(), "EdProfCrit"),
                             Filho<QLineEdit>(P(), "EdNFroud"), Filho<QLineEdit>(P(), "EdRegime"),
                             Filho<QLineEdit>(P(), "EdVelocidade"), Filho<QLineEdit>(P(), "EdEnergia"),
                             Filho<QLineEdit>(P(), "EdMovTerra")})
            QVERIFY(t->text().isEmpty());
        for (TEditNumero* c : P().findChildren<TEditNumero*>()) {
            QVERIFY(c->text().isEmpty());
            QCOMPARE(c->Valor(), 0.0);
        }
        QCOMPARE(Filho<QComboBox>(P(), "CBTipoSulvo")->currentIndex(), 0);
        QCOMPARE(Filho<QComboBox>(P(), "CbIncognita")->currentIndex(), 0);
        // The field painted as the unknown is the one the list shows.
        QVERIFY(Filho<TEditNumero>(P(), "EdVazao")->isReadOnly());
        QVERIFY(!Filho<TEditNumero>(P(), "EdDeclividade")->isReadOnly());
        QVERIFY(!Amarelo(Filho<TEditNumero>(P(), "EdDeclividade")));
        QCOMPARE(int(projeto_.IndIncognita), 0);
    }

    void limparSeries() {
        EscolherTipo(kTrapezoidal);
        Digitar(Filho<TEditNumero>(P(), "EdLargura"), QStringLiteral("2"));
        P().AtualizarGrafico();
        QVERIFY(!Contorno().empty());
        P().LimparSeries();
        QVERIFY(Contorno().empty());
    }

    // Without an open project the page takes no input; opening one gives back the unknown's lock.
    void habilitarMantemCampoDaIncognita() {
        EscolherIncognita(2);
        P().HabilitarCampos(false);
        QVERIFY(!Filho<TEditNumero>(P(), "EdVazao")->isEnabled());
        QVERIFY(!Filho<QPushButton>(P(), "BCalcular")->isEnabled());
        P().HabilitarCampos(true);
        QVERIFY(!Filho<TEditNumero>(P(), "EdVazao")->isReadOnly());
        QVERIFY(Filho<QPushButton>(P(), "BCalcular")->isEnabled());
        QVERIFY(Filho<TEditNumero>(P(), "EdDeclividade")->isReadOnly());
        QVERIFY(!Filho<QPushButton>(P(), "BtRelatorio")->isEnabled());
    }
};

QTEST_MAIN(PaginaRegularTest)
#include "PaginaRegularTest.moc"
