#include "ui/principal/FIdentProjeto.h"
#include "controls/NomesObjetos.h"
#include "controls/RotulosAcessiveis.h"
#include "controls/TextoQt.h"

#include "project/IdentProjeto.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace sulvo {
namespace {

// Why the date typed cannot be kept; empty when it can. A date written in numbers (it starts with a digit) must
// be a day of the calendar, day/month/year; a date in words ("março de 2026") is kept as the description it is.
QString MotivoDataInvalida(const QString& data) {
    const QString texto = data.trimmed();
    if (texto.isEmpty() || !texto.front().isDigit())
        return {};
    static const QRegularExpression kData(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    const QRegularExpressionMatch m = kData.match(texto);
    if (!m.hasMatch())
        return QStringLiteral("Data recusada: \"%1\" não é uma data no formato dd/mm/aaaa.").arg(texto);
    if (!QDate::isValid(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()))
        return QStringLiteral("Data recusada: %1 não existe no calendário.").arg(texto);
    return {};
}

} // namespace

TFIdentProjeto::TFIdentProjeto(std::function<TIDProjeto()> ler, std::function<void(const TIDProjeto&)> gravar,
                               std::function<void()> marcarAlterado, QWidget* parent)
    : QDialog(parent), ler_(std::move(ler)), gravar_(std::move(gravar)), marcarAlterado_(std::move(marcarAlterado)) {
    setObjectName(QStringLiteral("FIdentProjeto"));
    setWindowTitle(QStringLiteral("Identificação do Projeto"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    QFont negrito = font();
    negrito.setBold(true);
    setFont(negrito);
    QFont normal = negrito;
    normal.setBold(false);

    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(10);
    const char* rotulos[] = {"&Nome:", "&Empresa:", "&Localidade:", "E&stado:", "&Técnico:", "&Data:"};
    QLineEdit** caixas[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    for (int i = 0; i < 6; ++i) {
        auto* rotulo = new QLabel(QString::fromUtf8(rotulos[i]), this);
        rotulo->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setFont(normal);
        auto* caixa = new QLineEdit(this);
        caixa->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        caixa->setFixedWidth(220);
        caixa->setFont(normal);
        caixa->installEventFilter(this);
        rotulo->setBuddy(caixa);
        grade->addWidget(rotulo, i, 0);
        grade->addWidget(caixa, i, 1);
        *caixas[i] = caixa;
    }

    Fechar = new QPushButton(QStringLiteral("&Ok"), this);
    Fechar->setObjectName(QStringLiteral("Fechar"));
    Fechar->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("&Cancelar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Ajuda = new QPushButton(QStringLiteral("Aj&uda"), this);
    Ajuda->setObjectName(QStringLiteral("Ajuda"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* botao : {Fechar, Button1, Ajuda}) {
        botao->setFixedSize(90, 28);
        botao->setAutoDefault(false);
        botao->setFont(normal);
        botoes->addWidget(botao);
    }
    Fechar->setDefault(true);
    botoes->addStretch();

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(16, 16, 16, 12);
    principal->addLayout(grade);
    // Where a refused date says why; it takes its line only when there is something to say.
    LabelData = new QLabel(this);
    LabelData->setObjectName(QStringLiteral("LabelData"));
    LabelData->setWordWrap(true);
    LabelData->setFont(normal);
    LabelData->setStyleSheet(QStringLiteral("color: #b00000"));
    LabelData->hide();
    principal->addWidget(LabelData);
    principal->addStretch();
    principal->addLayout(botoes);

    QWidget* ordem[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Fechar, Button1, Ajuda};
    for (int i = 0; i + 1 < 9; ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    connect(Fechar, &QPushButton::clicked, this, &TFIdentProjeto::FecharClick);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Ajuda, &QPushButton::clicked, this, &TFIdentProjeto::AjudaClick);

    setFixedSize(sizeHint().expandedTo(QSize(362, 267)) + QSize(0, LabelData->fontMetrics().height() * 2));
    NomearCamposPelosRotulos(this);
    NomearObjetos("Edit1 Edit2 Edit3 Edit4 Edit5 Edit6 LabelData Fechar Button1 Ajuda",
                  {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, LabelData, Fechar, Button1, Ajuda});
}

void TFIdentProjeto::showEvent(QShowEvent* evento) {
    FormShow();
    QDialog::showEvent(evento);
}

void TFIdentProjeto::FormShow() {
    const TIDProjeto id = ler_ ? ler_() : TIDProjeto{};
    Edit1->setText(Q(id.Nome));
    Edit2->setText(Q(id.Empresa));
    Edit3->setText(Q(id.Local));
    Edit4->setText(Q(id.Estado));
    Edit5->setText(Q(id.Tecnico));
    Edit6->setText(Q(id.Data));
    LabelData->hide();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFIdentProjeto::FecharClick() {
    if (const QString motivo = MotivoDataInvalida(Edit6->text()); !motivo.isEmpty()) {
        QApplication::beep();
        LabelData->setText(motivo);
        LabelData->show();
        Edit6->setFocus(Qt::OtherFocusReason);
        Edit6->selectAll();
        return;
    }
    TIDProjeto id;
    id.Nome = Edit1->text().toStdString();
    id.Empresa = Edit2->text().toStdString();
    id.Local = Edit3->text().toStdString();
    id.Estado = Edit4->text().toStdString();
    id.Tecnico = Edit5->text().toStdString();
    id.Data = Edit6->text().toStdString();
    if (gravar_)
        gravar_(id);
    accept();
}

void TFIdentProjeto::AjudaClick() {
    emit PedirAjuda(kContextoAjuda);
}

// Edit1KeyPress: any character typed into one of the six boxes counts as a change of the project,
// even when the dialog is cancelled afterwards.
bool TFIdentProjeto::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int k = tecla->key();
        const bool caractere = !tecla->text().isEmpty() && k != Qt::Key_Return && k != Qt::Key_Enter &&
                               k != Qt::Key_Escape && k != Qt::Key_Tab && k != Qt::Key_Backtab;
        if (caractere && marcarAlterado_)
            marcarAlterado_();
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace sulvo
