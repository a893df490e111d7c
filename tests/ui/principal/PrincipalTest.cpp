#include "tests/ui/Filhos.h"
#include "ui/irregular/PaginaIrregular.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "tests/support/ScriptedDialogService.h"
#include "tests/ui/ModaisRoteirizados.h"

#include "controls/EditNumero.h"
#include "engine/Descricao.h"
#include "project/IdentProjeto.h"
#include "ui/principal/FIdentProjeto.h"
#include "ui/principal/Principal.h"
#include "ui/regular/PaginaRegular.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <memory>

using namespace sulvo;
using namespace sulvo::testing;
using namespace Qt::StringLiterals;

namespace {

QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Gravar(const QString& arquivo, const QByteArray& conteudo) {
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

QStringList Textos(const QList<QAction*>& acoes) {
    QStringList textos;
    for (QAction* a : acoes)
        textos << (a->isSeparator() ? u"-"_s : a->text());
    return textos;
}

QStringList Nomes(const QList<QAction*>& acoes) {
    QStringList nomes;
    for (QAction* a : acoes)
        nomes << (a->isSeparator() ? u"-"_s : a->objectName());
    return nomes;
}

// Accepts the identification dialog as it stands.
void AceitarIdentificacao(QDialog& d) {
    QTest::mouseClick(Filho<QPushButton>(static_cast<TFIdentProjeto&>(d), "Fechar"), Qt::LeftButton);
}

} // namespace

// The first visible control of `pagina` that is cut: narrower or lower than it needs to show its text, or reaching
// out of its parent. Empty when none is.
QString PrimeiroCortado(const QWidget& pagina) {
    for (const QWidget* w : pagina.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&pagina) || w->isWindow() || !w->parentWidget() ||
            !(qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
              qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)))
            continue;
        const auto* rotulo = qobject_cast<const QLabel*>(w);
        if (rotulo && (rotulo->text().isEmpty() || rotulo->wordWrap()))
            continue;
        // A control of fixed size keeps it (the fields' 100 x 21); any other gets at least what its text needs.
        const QSize precisa = w->minimumSize() == w->maximumSize() ? QSize() : w->minimumSizeHint();
        const QRect dentro = w->parentWidget()->rect();
        if (w->width() < precisa.width() || w->height() < precisa.height() || !dentro.contains(w->geometry()))
            return u"%1 (%2): %3 x %4 at %5,%6, needs %7 x %8 in %9 x %10"_s
                .arg(w->objectName(), w->metaObject()->className())
                .arg(w->width())
                .arg(w->height())
                .arg(w->x())
                .arg(w->y())
                .arg(precisa.width())
                .arg(precisa.height())
                .arg(dentro.width())
                .arg(dentro.height());
    }
    return {};
}

class PrincipalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<ScriptedDialogService> dialogos;
    std::unique_ptr<ModaisRoteirizados> modais;
    std::filesystem::path pastaOriginal;

    std::unique_ptr<TFPrincipal> NovaJanela() {
        return std::make_unique<TFPrincipal>(*dialogos, pasta->path().toStdString());
    }
    QString Arquivo(const char* nome) const { return pasta->filePath(QString::fromUtf8(nome)); }
    QString Ini() const { return Arquivo("Sulvo.ini"); }

    // A new project, its identification accepted unchanged.
    void NovoProjeto(TFPrincipal& janela) {
        modais->Esperar(AceitarIdentificacao);
        janela.TBNovoClick();
    }

    // The commands that need an open project.
    static QList<QAction*> AcoesDoProjeto(TFPrincipal& janela) {
        return {Filho<QAction>(janela, "Salvar1"),
                Filho<QAction>(janela, "SalvarComo1"),
                Filho<QAction>(janela, "Fechar"),
                Filho<QAction>(janela, "IdentificaodoProjeto1"),
                Filho<QMenu>(janela, "TipodeCanais1")->menuAction(),
                Filho<QAction>(janela, "TBSalvar"),
                Filho<QAction>(janela, "TBFechar"),
                Filho<QAction>(janela, "IdentificacaoProjeto"),
                Filho<QAction>(janela, "TBTri"),
                Filho<QAction>(janela, "TBTra"),
                Filho<QAction>(janela, "TBRet"),
                Filho<QAction>(janela, "TBCir"),
                Filho<QAction>(janela, "TBIre")};
    }

    void VerificarSemProjeto(TFPrincipal& janela) {
        QCOMPARE(janela.windowTitle(), u"Sulvo"_s);
        QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaInicial));
        for (QAction* a : AcoesDoProjeto(janela))
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        for (QAction* a : {Filho<QAction>(janela, "Novo1"), Filho<QAction>(janela, "Abrir1"),
                           Filho<QAction>(janela, "ConfigurarImpressora1"), Filho<QAction>(janela, "Sair1"),
                           Filho<QMenu>(janela, "Projeto1")->menuAction(), Filho<QMenu>(janela, "Ajuda1")->menuAction(),
                           Filho<QAction>(janela, "Contedo1"), Filho<QAction>(janela, "ObterAjudaSobre1"),
                           Filho<QAction>(janela, "SobreoSulvo1"), Filho<QAction>(janela, "TBNovo"),
                           Filho<QAction>(janela, "TBAbrir"), Filho<QAction>(janela, "ToolbarButton972"),
                           Filho<QAction>(janela, "TBSobre"), Filho<QAction>(janela, "ToolbarButton975")})
            QVERIFY2(a->isEnabled() && a->isVisible(), qPrintable(a->objectName()));
        // The recent projects: an entry for each one there is, none for an empty place.
        for (int n = 0; n < 4; ++n) {
            QAction* a = Filho<QAction>(janela, QStringLiteral("proj%1").arg(n + 1).toLatin1().constData());
            QCOMPARE(a->isVisible(), !janela.GerenteSys1.Recentes[static_cast<std::size_t>(n)].empty());
        }
    }

    void VerificarComProjeto(TFPrincipal& janela) {
        for (QAction* a : AcoesDoProjeto(janela))
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    }

private slots:
    void initTestCase() { pastaOriginal = std::filesystem::current_path(); }

    void init() {
        pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(pasta->isValid());
        dialogos = std::make_unique<ScriptedDialogService>();
        modais = std::make_unique<ModaisRoteirizados>(*dialogos);
    }

    void cleanup() {
        std::filesystem::current_path(pastaOriginal);
        modais.reset();
        dialogos.reset();
        pasta.reset();
    }

    void estadoInicial() {
        auto janela = NovaJanela();
        VerificarSemProjeto(*janela);
        for (int n = 0; n < 4; ++n)
            QCOMPARE(Filho<QAction>(janela, QStringLiteral("proj%1").arg(n + 1).toLatin1().constData())->text(),
                     u"&%1/ "_s.arg(n + 1));
        QCOMPARE(Filho<QLabel>(janela, "PainelRelogio")->text(), QString()); // the clock starts after its first second
        QCOMPARE(Filho<QLabel>(janela, "PainelDica")->text(), QString());
        QCOMPARE(QDir::currentPath(), QDir(pasta->path()).canonicalPath());
        QCOMPARE(janela->GerenteSys1.NomeProjeto, std::string("PROJETO.SVO"));
        QCOMPARE(janela->GerenteSys1.PathProjeto, pasta->path().toStdString() + "/");
        // The file dialogs never start among the program's own files.
        QVERIFY(QDir(QString::fromStdString(janela->GerenteSys1.PastaInicialDialogo())) != QDir(pasta->path()));
        QVERIFY(!janela->GerenteSys1.Aberto());
        QVERIFY(!janela->CarregandoCampos);
        QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->count(), 4);
        QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->widget(1)->windowTitle(), u"Regulares"_s);
        QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->widget(2)->windowTitle(), u"Irregulares"_s);
        QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->widget(3)->windowTitle(), u"Canal"_s);
        QVERIFY(!QFile::exists(Ini())); // created at the first completed close
        QCOMPARE(janela->ArquivoAjuda(), std::filesystem::path(pasta->path().toStdString()) / "Sulvo.hlp");
    }

    void menusEBarras() {
        auto janela = NovaJanela();
        QCOMPARE(Textos(janela->menuBar()->actions()),
                 (QStringList{u"&Projeto"_s, u"&Editar"_s, u"&Identificação do Projeto"_s, u"&Tipos de Canais"_s,
                              u"&Cálculos"_s, u"&Ajuda"_s}));
        QCOMPARE(Nomes(Filho<QMenu>(janela, "Projeto1")->actions()),
                 (QStringList{u"Novo1"_s, u"Abrir1"_s, u"Salvar1"_s, u"SalvarComo1"_s, u"Fechar"_s, u"-"_s,
                              u"ExportarDxf1"_s, u"PontoDecimalDxf1"_s, u"ExportarPlanilha1"_s, u"-"_s,
                              u"ConfigurarImpressora1"_s, u"-"_s, u"proj1"_s, u"proj2"_s, u"proj3"_s, u"proj4"_s,
                              u"-"_s, u"Sair1"_s}));
        QCOMPARE(Filho<QAction>(janela, "Novo1")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)}));
        QCOMPARE(Filho<QAction>(janela, "Abrir1")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_O)}));
        QCOMPARE(Filho<QAction>(janela, "Salvar1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(Filho<QAction>(janela, "SalvarComo1")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QCOMPARE(Nomes(Filho<QMenu>(janela, "Regulares1")->actions()),
                 (QStringList{u"Triangulares1"_s, u"Trapezoidais1"_s, u"Retangulares1"_s, u"Circulares1"_s}));
        QCOMPARE(Textos(Filho<QMenu>(janela, "Ajuda1")->actions()),
                 (QStringList{u"&Conteúdo"_s, u"-"_s, u"&Obter Ajuda Sobre ..."_s, u"-"_s, u"&Sobre o Sulvo"_s}));

        // Five toolbars in one row, left to right.
        const QList<QToolBar*> barras = {Filho<QToolBar>(janela, "ToolBarProjeto"),
                                         Filho<QToolBar>(janela, "ToolbarTiposCanais"),
                                         Filho<QToolBar>(janela, "Toolbar971"), Filho<QToolBar>(janela, "Toolbar972"),
                                         Filho<QToolBar>(janela, "Toolbar976")};
        for (int i = 0; i < barras.size(); ++i) {
            QCOMPARE(janela->toolBarArea(barras[i]), Qt::TopToolBarArea);
            QVERIFY(!janela->toolBarBreak(barras[i]));
        }
        QCOMPARE(
            Nomes(Filho<QToolBar>(janela, "ToolBarProjeto")->actions()),
            (QStringList{u"TBNovo"_s, u"TBAbrir"_s, u"TBSalvar"_s, u"TBFechar"_s, u"-"_s, u"IdentificacaoProjeto"_s}));
        QCOMPARE(Nomes(Filho<QToolBar>(janela, "ToolbarTiposCanais")->actions()),
                 (QStringList{u"TBTri"_s, u"TBTra"_s, u"TBRet"_s, u"TBCir"_s, u"-"_s, u"TBIre"_s}));
        QCOMPARE(Nomes(Filho<QToolBar>(janela, "Toolbar971")->actions()),
                 (QStringList{u"ToolbarButton972"_s, u"-"_s, u"TBSobre"_s}));
        QCOMPARE(Nomes(Filho<QToolBar>(janela, "Toolbar972")->actions()), (QStringList{u"ToolbarButton975"_s}));
        QCOMPARE(Filho<QToolBar>(janela, "Toolbar976")->actions().size(), 4);
        QVERIFY(Filho<QToolBar>(janela, "Toolbar976")->isHidden()); // placeholder addresses: not shown
        QCOMPARE(Filho<QToolBar>(janela, "ToolbarTiposCanais")->windowTitle(), u"Tipos de Canais"_s);
        QCOMPARE(Filho<QToolBar>(janela, "Toolbar972")->windowTitle(), u"Saída"_s);
        QCOMPARE(Filho<QToolBar>(janela, "ToolBarProjeto")->widgetForAction(Filho<QAction>(janela, "TBNovo"))->size(),
                 QSize(23, 22));
        QCOMPARE(Filho<QToolBar>(janela, "Toolbar976")
                     ->widgetForAction(Filho<QAction>(janela, "BtPaginaInstituicao"))
                     ->size(),
                 QSize(29, 22));
    }

    // The desktop's keys reach the commands from anywhere in the window, an entry field included; Alt and a letter
    // opens one menu or presses one button, never two things at once, on every page.
    void teclasEMnemonicos() {
        auto janela = NovaJanela();
        janela->resize(1366, 768);
        janela->show();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        auto mnemonico = [](const QString& texto) -> QChar {
            for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
                if (texto[i] != u'&')
                    continue;
                if (texto[i + 1] != u'&')
                    return texto[i + 1].toLower();
                ++i;
            }
            return {};
        };
        auto semRepetidos = [&](const QString& onde) {
            QHash<QChar, QString> donos;
            auto anotar = [&](const QString& texto) {
                const QChar c = mnemonico(texto);
                if (c.isNull())
                    return;
                QVERIFY2(!donos.contains(c), qPrintable(u"%1: \"%2\" and \"%3\" both take Alt+%4"_s.arg(
                                                 onde, donos.value(c), texto, QString(c))));
                donos.insert(c, texto);
            };
            for (QAction* a : janela->menuBar()->actions())
                if (a->isVisible())
                    anotar(a->text());
            for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(janela.get()))
                    anotar(b->text());
            for (QLabel* l : janela->findChildren<QLabel*>())
                if (l->buddy() && l->isVisibleTo(janela.get()))
                    anotar(l->text());
            for (QGroupBox* g : janela->findChildren<QGroupBox*>())
                if (g->isVisibleTo(janela.get()))
                    anotar(g->title());
        };
        auto menusSemRepetidos = [&] {
            for (QMenu* menu : janela->findChildren<QMenu*>()) {
                QHash<QChar, QString> donos;
                for (QAction* a : menu->actions()) {
                    const QChar c = mnemonico(a->text());
                    if (c.isNull() || !a->isVisible())
                        continue;
                    QVERIFY2(!donos.contains(c),
                             qPrintable(u"menu %1: \"%2\" and \"%3\""_s.arg(menu->title(), donos.value(c), a->text())));
                    donos.insert(c, a->text());
                }
            }
        };
        semRepetidos(u"sem projeto"_s);
        menusSemRepetidos();

        // Ctrl+N: a new project, its identification asked first.
        modais->Esperar(AceitarIdentificacao);
        QTest::keyClick(janela.get(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(janela->GerenteSys1.Aberto());
        for (QAction* tipo : {Filho<QAction>(janela, "Trapezoidais1"), Filho<QAction>(janela, "Irregular1")}) {
            tipo->trigger();
            semRepetidos(tipo->objectName());
            menusSemRepetidos();
        }
        // Ctrl+S from inside an entry field saves (here under the name the dialog gives).
        Filho<QAction>(janela, "Trapezoidais1")->trigger();
        auto* vazao = Filho<TEditNumero>(janela, "EdVazao");
        vazao->setFocus(Qt::TabFocusReason);
        const QString projeto = Arquivo("teclas.svo");
        dialogos->Salvar(projeto.toStdString());
        QTest::keyClick(vazao, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(projeto));
        QCOMPARE(janela->windowTitle(), u"Sulvo ('teclas.svo')"_s);
        // Ctrl+O asks for the project to open; cancelled, the open project stays.
        dialogos->Abrir(std::nullopt);
        QTest::keyClick(vazao, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(dialogos->Falhas().empty());
        QVERIFY(janela->GerenteSys1.Aberto());
        // Alt+C opens "Cálculos", not a page's "Calcular".
        QTest::keyClick(janela.get(), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(Filho<QMenu>(janela, "Calculos1")));
        QApplication::activePopupWidget()->close();
        QVERIFY(dialogos->Falhas().empty());
    }

    // Every caption, tip and message the window and its dialogs show, and the engine's messages on the fields, in
    // correct Portuguese: accents where the words take them, no blank before "!" or "?", a question asked with "?",
    // numbers with the decimal comma.
    void textosEmPortugues() {
        auto janela = NovaJanela();
        NovoProjeto(*janela);
        QStringList textos;
        auto colher = [&textos](QWidget* raiz) {
            QList<QWidget*> widgets = raiz->findChildren<QWidget*>();
            widgets << raiz;
            for (QWidget* w : widgets) {
                textos << w->windowTitle() << w->toolTip() << w->statusTip() << w->accessibleName();
                if (auto* l = qobject_cast<QLabel*>(w); l && l->textFormat() != Qt::RichText)
                    textos << l->text();
                if (auto* b = qobject_cast<QAbstractButton*>(w))
                    textos << b->text();
                if (auto* g = qobject_cast<QGroupBox*>(w))
                    textos << g->title();
                if (auto* c = qobject_cast<QComboBox*>(w))
                    for (int i = 0; i < c->count(); ++i)
                        textos << c->itemText(i);
                for (QAction* a : w->actions())
                    textos << a->text() << a->statusTip() << a->toolTip();
            }
        };
        for (QAction* tipo : {Filho<QAction>(janela, "Triangulares1"), Filho<QAction>(janela, "Circulares1"),
                              Filho<QAction>(janela, "Irregular1")}) {
            tipo->trigger();
            colher(janela.get());
        }
        for (int tipo = 0; tipo <= kIrregular; ++tipo)
            for (const TGrupoCampos& grupo : DescricaoSecao(tipo).Grupos)
                for (const TCampoSecao& campo : grupo.Campos)
                    for (const char* t : {campo.Nome, campo.Legenda, campo.MensagemZero, campo.TextoNegativo})
                        if (t)
                            textos << QString::fromUtf8(t);
        textos.removeDuplicates();
        QVERIFY(textos.size() > 200);
        // Words as they are often written without their accents.
        static const QRegularExpression kSemAcento(
            uR"(\b(Perimetro|[Vv]azao|[Ii]nclinacao|[Ii]nvalid[ao]|[Cc]alculos?|Area|[Nn]umero|[Dd]iametro|[Rr]elatorio|Superficie|Especifica|[Cc]ritica|[Ss]ecao|[Ss]ecoes|[Mm]inima|[Mm]axima|[Nn]ao|Dimensoes|Identificacao|Conteudo|[Uu]suario|Atencao|Opcoes|Informacoes)\b)"_s);
        static const QRegularExpression kBrancoAntes(uR"(\s[!?])"_s);
        static const QRegularExpression kPontoDecimal(uR"((?<![\w.\\/])\d+\.\d+(?![\w.]))"_s);
        QStringList falhas;
        for (const QString& texto : textos) {
            if (texto.isEmpty())
                continue;
            if (const auto m = kSemAcento.match(texto); m.hasMatch())
                falhas << u"sem acento (%1): %2"_s.arg(m.captured(), texto);
            if (kBrancoAntes.match(texto).hasMatch())
                falhas << u"branco antes de ! ou ?: "_s + texto;
            if (const auto m = kPontoDecimal.match(texto); m.hasMatch())
                falhas << u"ponto decimal (%1): %2"_s.arg(m.captured(), texto);
            if (texto.startsWith(u"Deseja"_s) && !texto.contains(u'?'))
                falhas << u"pergunta sem ?: "_s + texto;
        }
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
    }

    // Screen readers name every entry box by its caption, not by the group it sits in ("Entrada de dados").
    void camposNomeadosPelasLegendas() {
        auto janela = NovaJanela();
        QStringList semNome;
        for (QWidget* w : janela->findChildren<QWidget*>()) {
            if (!(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) || qobject_cast<QComboBox*>(w->parent()))
                continue;
            if (w->focusPolicy() == Qt::NoFocus) // the chart's coordinate tip is no entry
                continue;
            // Qt on Linux names a combo box by its choice and relates it to its caption: the caption is given as
            // the box's own name and its label's buddy.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            const QString nome = qobject_cast<QComboBox*>(w) ? w->accessibleName() : a->text(QAccessible::Name);
            if (nome.isEmpty() || nome.contains(u"Entrada de dados"_s))
                semNome << w->objectName() + u" \""_s + nome + u"\""_s;
        }
        QVERIFY2(semNome.isEmpty(), qPrintable(semNome.join(u", "_s)));
        const auto nome = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        QCOMPARE(nome(Filho<TEditNumero>(Filho<TPaginaIrregular>(janela, "PaginaIrregular"), "EdIVazao")),
                 u"Vazão (Q)"_s);
        QCOMPARE(nome(Filho<TEditNumero>(Filho<TPaginaIrregular>(janela, "PaginaIrregular"), "EdX")), u"Largura"_s);
        QCOMPARE(
            Filho<QComboBox>(Filho<TPaginaIrregular>(janela, "PaginaIrregular"), "CBMetodologia")->accessibleName(),
            u"Metodologia de Cálculo"_s);
        QCOMPARE(nome(Filho<QLineEdit>(Filho<TFIdentProjeto>(janela, "FIdentProjeto"), "Edit6")), u"Data"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(
                     Filho<TEditNumero>(Filho<TPaginaIrregular>(janela, "PaginaIrregular"), "EdIVazao"))
                     ->text(QAccessible::Description),
                 u"m³/s"_s);
    }

    void dicas() {
        auto janela = NovaJanela();
        janela->ExibirDica(u"Curta|Longa|com barra"_s);
        QCOMPARE(Filho<QLabel>(janela, "PainelDica")->text(), u"Longa|com barra"_s);
        janela->ExibirDica(u"Sem barra"_s);
        QCOMPARE(Filho<QLabel>(janela, "PainelDica")->text(), u"Sem barra"_s);

        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        QWidget* botaoNovo =
            Filho<QToolBar>(janela, "ToolBarProjeto")->widgetForAction(Filho<QAction>(janela, "TBNovo"));
        QTest::mouseMove(botaoNovo);
        QTRY_COMPARE(Filho<QLabel>(janela, "PainelDica")->text(), u"Novo projeto"_s);
        QTest::mouseMove(Filho<QLabel>(janela, "Image1")); // nothing on the opening page has a hint
        QTRY_COMPARE(Filho<QLabel>(janela, "PainelDica")->text(), QString());

        // The highlight of a menu entry, sent the way the menus send it.
        Filho<QAction>(janela, "Novo1")->showStatusText(janela->menuBar());
        QCOMPARE(Filho<QLabel>(janela, "PainelDica")->text(), u"Cria um novo projeto"_s);
        emit janela->menuBar()->hovered(Filho<QMenu>(janela, "TipodeCanais1")->menuAction());
        QCOMPARE(Filho<QLabel>(janela, "PainelDica")->text(), u"Menu Tipos de Canais"_s);
        QCOMPARE(Filho<QAction>(janela, "IdentificaodoProjeto1")->statusTip(), u"Menu Identificação do Projeto"_s);
        QCOMPARE(Filho<QAction>(janela, "TBSobre")->statusTip(), u"Conteúdo da ajuda"_s);
    }

    void relogio() {
        auto janela = NovaJanela();
        QVERIFY(Filho<QTimer>(janela, "Timer2")->isActive());
        QCOMPARE(Filho<QTimer>(janela, "Timer2")->interval(), 1000);
        QCOMPARE(Filho<QLabel>(janela, "PainelRelogio")->text(), QString());
        janela->Timer2Timer();
        QVERIFY2(QRegularExpression(u"^\\d{1,2}:\\d{2}:\\d{2}"_s)
                     .match(Filho<QLabel>(janela, "PainelRelogio")->text())
                     .hasMatch(),
                 qPrintable(Filho<QLabel>(janela, "PainelRelogio")->text()));
    }

    void novoProjetoMostraIdentificacao() {
        auto janela = NovaJanela();
        modais->Esperar([&](QDialog& d) {
            auto& ident = static_cast<TFIdentProjeto&>(d);
            QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaInicial));
            QCOMPARE(Filho<QLineEdit>(ident, "Edit6")->text(),
                     QString::fromStdString(DataDeHoje(TFPrincipal::SeparadorDataRegional())));
            QTest::keyClicks(Filho<QLineEdit>(ident, "Edit1"), u"Canal Norte"_s);
            QTest::mouseClick(Filho<QPushButton>(ident, "Fechar"), Qt::LeftButton);
        });
        janela->TBNovoClick();
        QCOMPARE(modais->Exibidos(), 1);
        // The identification is a change of the project: the caption marks it.
        QCOMPARE(janela->windowTitle(), u"*Sulvo (\"PROJETO.SVO\")"_s);
        QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaRegulares));
        QCOMPARE(janela->IDProjeto.Nome, std::string("Canal Norte"));
        QVERIFY(janela->GerenteSys1.Alterado());
        VerificarComProjeto(*janela);

        // Cancelling after typing changes nothing: no step, the name as it was.
        const std::size_t passos = janela->Projeto.Historico().Passos();
        modais->Esperar([](QDialog& d) {
            auto& ident = static_cast<TFIdentProjeto&>(d);
            QTest::keyClicks(Filho<QLineEdit>(ident, "Edit1"), u" Sul"_s);
            QTest::mouseClick(Filho<QPushButton>(ident, "Button1"), Qt::LeftButton);
        });
        Filho<QAction>(janela, "IdentificacaoProjeto")->trigger();
        QCOMPARE(janela->IDProjeto.Nome, std::string("Canal Norte"));
        QCOMPARE(janela->Projeto.Historico().Passos(), passos);
        // Undone, the project is as new: unchanged.
        Filho<QAction>(janela, "Desfazer1")->trigger();
        QVERIFY(janela->IDProjeto.Nome.empty() && !janela->GerenteSys1.Alterado());
    }

    void navegacao() {
        auto janela = NovaJanela();
        NovoProjeto(*janela);
        Filho<QAction>(janela, "TBIre")->trigger();
        QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaIrregulares));
        Filho<QAction>(janela, "Circulares1")->trigger();
        QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaRegulares));
        Filho<QAction>(janela, "Irregular1")->trigger();
        QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaIrregulares));
        Filho<QAction>(janela, "TBTri")->trigger();
        QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaRegulares));
        // The least size comes from the pages' content, as much of it as the screen holds with a frame around it
        // (the pages scroll beyond that); the window opens no larger than the screen either.
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        const QSize minimo = janela->minimumSize();
        const QSize tela = janela->screen()->availableGeometry().size();
        QVERIFY2(minimo.width() + 16 <= tela.width() && minimo.height() + 40 <= tela.height(),
                 qPrintable(u"%1 x %2"_s.arg(minimo.width()).arg(minimo.height())));
        QVERIFY(janela->width() + 16 <= tela.width() && janela->height() + 40 <= tela.height());
        janela->resize(minimo);
        QTest::qWait(50);
        // At the least size the entry fields of the regular page stand in one column, those of the panel nested in
        // the entry group as well; on both pages, whichever tab is in front, nothing visible is cut or pushed out of
        // its parent.
        const TPaginaRegular& pagina = *Filho<TPaginaRegular>(janela, "PaginaRegular");
        auto x = [&pagina](const QWidget* w) { return w->mapTo(&pagina, QPoint()).x(); };
        QCOMPARE(x(Filho<TEditNumero>(pagina, "EdFolga")), x(Filho<TEditNumero>(pagina, "EdVazao")));
        QCOMPARE(x(Filho<TEditNumero>(pagina, "EdTalude")), x(Filho<TEditNumero>(pagina, "EdVazao")));
        for (int indice : {TFPrincipal::kPaginaRegulares, TFPrincipal::kPaginaIrregulares}) {
            Filho<QStackedWidget>(janela, "Notebook1")->setCurrentIndex(indice);
            const QWidget& atual = *Filho<QStackedWidget>(janela, "Notebook1")->currentWidget();
            QTabWidget* abasDaPagina = atual.findChild<QTabWidget*>(
                indice == TFPrincipal::kPaginaRegulares ? u"AbasResultados"_s : u"PageControl1"_s);
            QVERIFY(abasDaPagina);
            for (int aba = 0; aba < abasDaPagina->count(); ++aba) {
                abasDaPagina->setCurrentIndex(aba);
                QTest::qWait(20);
                const QString falha = PrimeiroCortado(atual);
                QVERIFY2(falha.isEmpty(), qPrintable(abasDaPagina->tabText(aba) + u": "_s + falha));
            }
            abasDaPagina->setCurrentIndex(0);
        }
        // Each tab of the irregular page shows its whole caption.
        const QTabBar* abas = Filho<QTabWidget>(janela, "PageControl1")->tabBar();
        for (int i = 0; i < abas->count(); ++i)
            QVERIFY2(abas->tabRect(i).width() >= abas->fontMetrics().horizontalAdvance(abas->tabText(i)),
                     qPrintable(abas->tabText(i)));
        // Smaller both ways than the fixed frame of 782 x 543 it replaces: there the entries are a tab of their own.
        QVERIFY2(minimo.width() < 782 && minimo.height() < 543,
                 qPrintable(u"%1 x %2"_s.arg(minimo.width()).arg(minimo.height())));
        const auto& irregular = *Filho<TPaginaIrregular>(janela, "PaginaIrregular");
        QCOMPARE(int(irregular.ArranjoAtual()), int(Arranjo::Estreito));
        QVERIFY(!Filho<QGroupBox>(irregular, "GBResultados")->isVisible());
        // With room, each page comes back to its wide arrangement: entries, charts and results in sight at once. A
        // value being typed when the window grows is kept.
        Filho<QStackedWidget>(janela, "Notebook1")->setCurrentIndex(TFPrincipal::kPaginaIrregulares);
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        auto* comprimento = Filho<TEditNumero>(irregular, "EdIComprimento");
        comprimento->setFocus();
        QTest::keyClicks(comprimento, u"250"_s);
        janela->resize(1500, 1000);
        QTest::qWait(50);
        QCOMPARE(comprimento->Valor(), 250.0);
        QCOMPARE(QApplication::focusWidget(), comprimento);
        QCOMPARE(int(pagina.ArranjoAtual()), int(Arranjo::Amplo));
        QCOMPARE(int(irregular.ArranjoAtual()), int(Arranjo::Amplo));
        for (const char* grupo : {"GBEntrada", "GBResultados", "PageControl1"})
            QVERIFY2(Filho<QWidget>(irregular, grupo)->isVisible(), grupo);
        QCOMPARE(abas->tabText(0), u"Seção Transversal do Canal"_s);
    }

    void impressoraPeloServico() {
        auto janela = NovaJanela();
        dialogos->EsperarImpressora().EsperarImpressora();
        Filho<QAction>(janela, "ConfigurarImpressora1")->trigger();
        Filho<QAction>(janela, "ToolbarButton972")->trigger();
        QVERIFY(dialogos->RoteiroCumprido());
    }

    // The recent list survives from one run to the next through "Sulvo.ini".
    void recentesEntreExecucoes() {
        const QString projeto = Arquivo("canal.svo");
        {
            auto janela = NovaJanela();
            NovoProjeto(*janela);
            dialogos->Salvar(projeto.toStdString()); // "Salvar" of a new project asks for a name
            Filho<QAction>(janela, "TBSalvar")->trigger();
            QCOMPARE(janela->windowTitle(), u"Sulvo ('canal.svo')"_s);
            QCOMPARE(Filho<QAction>(janela, "proj1")->text(), u"&1/ canal.svo"_s);
            QVERIFY(QFile::exists(projeto));
            QVERIFY(janela->close());
        }
        const QByteArray ini = Ler(Ini());
        QCOMPARE(ini, "[PRINCIPAL]\r\npath1=" + projeto.toUtf8() + "\r\npath2=\r\npath3=\r\npath4=\r\n");
        {
            auto janela = NovaJanela();
            QCOMPARE(Filho<QAction>(janela, "proj1")->text(), u"&1/ canal.svo"_s);
            QCOMPARE(Filho<QAction>(janela, "proj2")->text(), u"&2/ "_s);
            Filho<QAction>(janela, "proj1")->trigger();
            QCOMPARE(janela->windowTitle(), u"Sulvo ('canal.svo')"_s);
            QCOMPARE(Filho<QStackedWidget>(janela, "Notebook1")->currentIndex(), int(TFPrincipal::kPaginaRegulares));
            VerificarComProjeto(*janela);
            QVERIFY(janela->close());
        }
    }

    void recentesComOMesmoNomeEmPastasDiferentes() {
        QVERIFY(QDir(pasta->path()).mkpath(u"a"_s) && QDir(pasta->path()).mkpath(u"b"_s));
        Gravar(Ini(), "[PRINCIPAL]\r\npath1=" + Arquivo("a/x&y.svo").toUtf8() + "\r\npath2=" +
                          Arquivo("b/x&y.svo").toUtf8() + "\r\npath4=" + Arquivo("c.svo").toUtf8() + "\r\n");
        auto janela = NovaJanela();
        QCOMPARE(Filho<QAction>(janela, "proj1")->text(), u"&1/ x&&y.svo"_s);
        QCOMPARE(Filho<QAction>(janela, "proj2")->text(), u"&2/ x&&y.svo"_s);
        QCOMPARE(Filho<QAction>(janela, "proj3")->text(), u"&3/ "_s);
        QCOMPARE(Filho<QAction>(janela, "proj4")->text(), u"&4/ c.svo"_s);
        QCOMPARE(janela->GerenteSys1.Recentes[1], Arquivo("b/x&y.svo").toStdString());
    }

    // Cancel on the save prompt keeps the window open and the settings file as it was.
    void cancelarAoSairMantemJanela() {
        const QByteArray antes = "[PRINCIPAL]\r\npath1=/antigo/um.svo\r\npath2=\r\npath3=\r\npath4=\r\n";
        Gravar(Ini(), antes);
        auto janela = NovaJanela();
        NovoProjeto(*janela);
        janela->Projeto.MarcarNaoSalvo();
        dialogos->SimNaoCancelar("Deseja salvar as alterações em \"PROJETO.SVO\"?", Resposta::Cancelar);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        Filho<QAction>(janela, "Sair1")->trigger();
        QVERIFY(janela->isVisible());
        QCOMPARE(Ler(Ini()), antes);
        QCOMPARE(janela->windowTitle(), u"*Sulvo (\"PROJETO.SVO\")"_s);
        VerificarComProjeto(*janela);

        // Answering No this time closes without saving and writes the list back.
        dialogos->SimNaoCancelar(std::nullopt, Resposta::Nao);
        QVERIFY(janela->close());
        QCOMPARE(Ler(Ini()), antes);
        QVERIFY(!QFile::exists(Arquivo("PROJETO.SVO")));
    }

    void salvarFecharReabrir() {
        auto janela = NovaJanela();
        NovoProjeto(*janela);
        janela->IDProjeto.Empresa = "Cooperativa Sul";
        const QString projeto = Arquivo("obra.svo");
        dialogos->Salvar(projeto.toStdString());
        Filho<QAction>(janela, "SalvarComo1")->trigger();
        QCOMPARE(janela->windowTitle(), u"Sulvo ('obra.svo')"_s);
        QVERIFY(Ler(projeto).contains("Empresa=Cooperativa Sul\r\n"));

        Filho<QAction>(janela, "TBFechar")->trigger();
        VerificarSemProjeto(*janela);
        QCOMPARE(janela->IDProjeto.Empresa, std::string());

        Filho<QAction>(janela, "proj1")->trigger();
        QCOMPARE(janela->IDProjeto.Empresa, std::string("Cooperativa Sul"));
        QCOMPARE(janela->windowTitle(), u"Sulvo ('obra.svo')"_s);
        VerificarComProjeto(*janela);
    }

    // After an open that failed the window shows that no project is open.
    void falhaAoAbrirVoltaAoEstadoSemProjeto() {
        auto janela = NovaJanela();
        NovoProjeto(*janela);
        const QString lixo = Arquivo("lixo.svo");
        Gravar(lixo, "isto não é um projeto\r\n");
        dialogos->Abrir(lixo.toStdString()).EsperarErro("Não foi possível abrir o arquivo " + lixo.toStdString() + ".");
        Filho<QAction>(janela, "TBAbrir")->trigger();
        VerificarSemProjeto(*janela);

        // A recent entry whose file is gone: still no project, and the entry leaves the list with a message.
        NovoProjeto(*janela);
        janela->GerenteSys1.Recentes[2] = Arquivo("sumiu.svo").toStdString();
        dialogos->EsperarMensagem("O arquivo " + Arquivo("sumiu.svo").toStdString() +
                                  " não foi encontrado e foi retirado da lista de projetos recentes.");
        Filho<QAction>(janela, "proj3")->trigger();
        VerificarSemProjeto(*janela);
        QCOMPARE(janela->GerenteSys1.Recentes[2], std::string());
        QVERIFY(dialogos->RoteiroCumprido());
    }

    void cancelarAberturaMantemProjeto() {
        auto janela = NovaJanela();
        NovoProjeto(*janela);
        dialogos->Abrir(std::nullopt);
        Filho<QAction>(janela, "Abrir1")->trigger();
        QCOMPARE(janela->windowTitle(), u"Sulvo (\"PROJETO.SVO\")"_s);
        VerificarComProjeto(*janela);
    }

    // A settings file that cannot be written costs the recent list, not the exit.
    void iniNaoGravavelNaoPrendeAJanela() {
        QVERIFY(QDir(pasta->path()).mkdir(u"Sulvo.ini"_s));
        auto janela = NovaJanela();
        for (int n = 0; n < 4; ++n)
            QCOMPARE(Filho<QAction>(janela, QStringLiteral("proj%1").arg(n + 1).toLatin1().constData())->text(),
                     u"&%1/ "_s.arg(n + 1));
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        dialogos->EsperarErro(std::nullopt);
        QVERIFY(janela->close());
        QVERIFY(!janela->isVisible());
        QCOMPARE(dialogos->Pedidos().size(), size_t(1));
        QVERIFY2(
            QString::fromStdString(dialogos->Pedidos()[0].texto).startsWith(u"Não foi possível gravar o arquivo "_s),
            dialogos->Pedidos()[0].texto.c_str());
    }
};

QTEST_MAIN(PrincipalTest)
#include "PrincipalTest.moc"
