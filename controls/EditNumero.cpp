#include "controls/EditNumero.h"

#include "common/NumberFormat.h"
#include "controls/RegionalJanela.h"
#include "project/DialogService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStatusTipEvent>
#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace sulvo {
namespace {

IDialogService* gServicoPadrao = nullptr;
bool Digito(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A number written with "." as the decimal point: leading blanks, an optional sign, digits with an
// optional fractional part, an optional exponent, and nothing after it.
std::optional<double> LerNumeroComPonto(const QString& texto) {
    qsizetype i = 0;
    const qsizetype fim = texto.size();
    while (i < fim && (texto[i] == u' ' || texto[i] == u'\t'))
        ++i;
    std::string numero;
    if (i < fim && (texto[i] == u'+' || texto[i] == u'-')) {
        if (texto[i] == u'-')
            numero.push_back('-');
        ++i;
    }
    int digitos = 0;
    while (i < fim && Digito(texto[i])) {
        numero.push_back(static_cast<char>(texto[i++].unicode()));
        ++digitos;
    }
    if (i < fim && texto[i] == u'.') {
        numero.push_back('.');
        ++i;
        while (i < fim && Digito(texto[i])) {
            numero.push_back(static_cast<char>(texto[i++].unicode()));
            ++digitos;
        }
    }
    if (digitos == 0) {
        // A separator typed first stands for "0,": the user goes on with the decimals (",5" is 0,5).
        if (i == fim && !numero.empty() && numero.back() == '.')
            return numero.front() == '-' ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (i < fim && (texto[i] == u'e' || texto[i] == u'E')) {
        numero.push_back('e');
        ++i;
        if (i < fim && (texto[i] == u'+' || texto[i] == u'-'))
            numero.push_back(static_cast<char>(texto[i++].unicode()));
        int expoente = 0;
        while (i < fim && Digito(texto[i])) {
            numero.push_back(static_cast<char>(texto[i++].unicode()));
            ++expoente;
        }
        if (expoente == 0)
            return std::nullopt;
    }
    if (i != fim)
        return std::nullopt;
    double valor = 0;
    auto [ptr, erro] = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    if (erro != std::errc() || ptr != numero.data() + numero.size() || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

// The text of a field read as the field reads it: the first "," (or the regional separator) is the
// decimal point.
std::optional<double> LerTextoDoCampo(QString copia) {
    qsizetype virgula = copia.indexOf(u',');
    if (virgula < 0 && TEditNumero::SeparadorDecimal() != u'.')
        virgula = copia.indexOf(TEditNumero::SeparadorDecimal());
    if (virgula >= 0)
        copia[virgula] = u'.';
    return LerNumeroComPonto(copia);
}

// The text being typed: an exponent still without digits ("1e", "1e-") reads as the mantissa so far.
std::optional<double> LerTextoDigitado(QString texto) {
    static const QRegularExpression kExpoenteIncompleto(QStringLiteral("[eE][-+]?$"));
    texto.remove(kExpoenteIncompleto);
    return LerTextoDoCampo(texto);
}

QString Geral(double v) {
    return QString::fromStdString(FormatarGeral(v, '.', 15)).replace(u'.', TEditNumero::SeparadorDecimal());
}

} // namespace

TEditNumero::TEditNumero(QWidget* parent) : QLineEdit(parent) {
    resize(121, 21);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, &TEditNumero::TextoMudou);
    // QLineEdit tells the user's changes (keys, clipboard, drops, undo) from those made by setText.
    connect(this, &QLineEdit::textEdited, this, &TEditNumero::Editado);
}

QSize TEditNumero::sizeHint() const {
    return {121, std::max(21, QLineEdit::sizeHint().height())};
}

void TEditNumero::DefinirServicoDialogosPadrao(IDialogService* servico) {
    gServicoPadrao = servico;
}
IDialogService* TEditNumero::ServicoDialogosPadrao() {
    return gServicoPadrao;
}

QChar TEditNumero::SeparadorDecimal() {
    return RegionalJanela().SeparadorDecimal;
}

QChar TEditNumero::SeparadorMilhar() {
    return RegionalJanela().SeparadorMilhar;
}

void TEditNumero::DefinirSeparadores(QChar decimal, QChar milhar) {
    TRegionalJanela regional = RegionalJanela();
    regional.SeparadorDecimal = decimal;
    regional.SeparadorMilhar = milhar;
    DefinirRegionalJanela(regional);
}

QString TEditNumero::TextoDoValor(double v) const {
    if (FFormato == TFormato::fInteger)
        return QString::fromStdString(FormatarPadrao(std::nearbyint(v), 0, '.'));
    QString texto = QString::fromStdString(FormatarEntrada(v, FDecimais, '.')).replace(u'.', SeparadorDecimal());
    return texto.size() < 2 ? texto.rightJustified(2, u' ') : texto;
}

double TEditNumero::Valor() {
    if (text().isEmpty())
        return FValorZero;
    // A refused text is no value: the one last accepted stands until the text is corrected.
    if (Recusado())
        return FValor;
    if (FDigitando)
        return TextoParaValor();
    return FValor;
}

void TEditNumero::SetValor(double v) {
    FDigitando = false;
    FRecusa.clear();
    FValor = v;
    if (FValor > FMaximo)
        FValor = FMaximo;
    if (!(FValor >= FMinimo))
        FValor = FMinimo;
    setText(TextoDoValor(FValor));
    AtualizarAparencia();
}

double TEditNumero::TextoParaValor() {
    const double resultado = FValor;
    if (text().isEmpty())
        return resultado;
    if (auto lido = LerTextoDigitado(text()))
        return *lido;
    setText(FTextoAnterior);
    return resultado;
}

void TEditNumero::TextoMudou() {
    if (!FDigitando) {
        FRecusa.clear();
    } else if (Recusado() || !MotivoDoTexto(text()).isEmpty()) {
        // Typed beyond a limit, or still refused: red with the reason until the whole text reads as a value the
        // field takes. Never clamped, never cut.
        if (const QString motivo = MotivoDoTexto(text()); motivo.isEmpty())
            FRecusa.clear();
        else if (!Recusado())
            MarcarRecusa(motivo);
        if (Recusado()) {
            AtualizarAparencia();
            emit OnChange();
            return;
        }
    }
    if (FDigitando) {
        const QString texto = text();
        if (texto.isEmpty() || texto == u"-")
            FValor = 0;
        else
            FValor = TextoParaValor();
    }
    AtualizarAparencia();
    if (FValor > FMaximo) {
        FValor = FMaximo;
        AjustarTexto();
    }
    if (!(FValor >= FMinimo)) {
        FValor = FMinimo;
        AjustarTexto();
    }
    emit OnChange();
}

void TEditNumero::AjustarTexto() {
    // A refused text stays as typed, for the user to correct.
    if (Recusado())
        return;
    if (Valor() > FMaximo)
        SetValor(FMaximo);
    if (!(Valor() >= FMinimo))
        SetValor(FMinimo);
    if (text().isEmpty())
        return;
    // The value read from the text is kept as it is; only its display is tidied, so that 0,00025 in a
    // field of 4 decimals stays 0,00025 and 1,23456 in a field of 3 stays 1,23456.
    FValor = Valor();
    FDigitando = false;
    const QString mostrado = TextoDoValor(FValor);
    if (mostrado != text())
        setText(mostrado);
}

void TEditNumero::Confirmar() {
    if (isReadOnly())
        return;
    AjustarTexto();
    emit OnExit();
    FDigitando = false;
    selectAll();
}

std::optional<QString> TEditNumero::TextoColavel(const QString& texto) const {
    QString limpo = texto.trimmed();
    if (limpo.startsWith(u'+'))
        limpo.remove(0, 1);
    const auto valor = LerReal(limpo.toStdString());
    if (!valor)
        return std::nullopt;
    if (!FNegativo && (*valor < 0 || limpo.startsWith(u'-')))
        return std::nullopt;
    if (FFormato == TFormato::fInteger && limpo.contains(QRegularExpression(QStringLiteral("[.,eE]"))))
        return std::nullopt;
    limpo.replace(u'.', SeparadorDecimal()).replace(u',', SeparadorDecimal());
    return limpo;
}

bool TEditNumero::Colar(const QString& texto) {
    if (isReadOnly())
        return false;
    std::optional<QString> colavel = TextoColavel(texto);
    if (colavel) {
        // What the field would hold afterwards must read as a number too ("1,5" pasted behind "2,3" is not).
        QString resultado = text();
        if (hasSelectedText())
            resultado.replace(selectionStart(), selectionLength(), *colavel);
        else
            resultado.insert(cursorPosition(), *colavel);
        if (!LerTextoDoCampo(resultado))
            colavel.reset();
    }
    if (!colavel) {
        Recusar(texto);
        return false;
    }
    FDigitando = true;
    FTextoAnterior = text();
    insert(*colavel);
    return true;
}

void TEditNumero::Recusar(const QString& texto) {
    QString mostrado = texto.simplified();
    if (mostrado.size() > 30)
        mostrado = mostrado.left(29) + QChar(0x2026);
    Avisar(QStringLiteral("Texto recusado: \"%1\" não é um número.").arg(mostrado));
}

void TEditNumero::Avisar(const QString& dica) {
    QApplication::beep();
    // The status tip travels up to the window, whose status bar shows it.
    QStatusTipEvent evento(dica);
    QCoreApplication::sendEvent(this, &evento);
    emit TextoRecusado(dica);
}

void TEditNumero::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Enter confirms the field, then goes on to the page (its "Calcular") or dialog (default button).
        Confirmar();
        evento->ignore();
        return;
    }
    if (evento->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            Colar(QGuiApplication::clipboard()->text());
        evento->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = evento->modifiers();
    const bool atalho = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    const bool backspace = evento->key() == Qt::Key_Backspace;
    // Editing and navigation keys (arrows, Delete, the clipboard shortcuts) are not characters.
    if (isReadOnly() || atalho || evento->key() == Qt::Key_Delete || (evento->text().isEmpty() && !backspace)) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    QChar tecla = backspace ? QChar(u'\b') : evento->text().at(0);
    FDigitando = true;
    FTextoAnterior = text();
    if (!backspace && tecla.unicode() < 0x20) {
        // Control characters are no typing; Escape still reaches the dialog around the field (its cancel button).
        if (tecla == QChar(0x1b))
            evento->ignore();
        else
            evento->accept();
        return;
    }
    // The keypad's decimal key is the regional decimal separator, whatever the layout prints on it.
    if ((mods & Qt::KeypadModifier) && (tecla == u'.' || tecla == u','))
        tecla = SeparadorDecimal();
    // A "." (or the thousands key) where the number has no separator yet is its decimal separator: "0.015" typed
    // reads 0,015, as it does pasted. Numbers here never carry a thousands separator.
    const QChar separador = SeparadorDecimal();
    if (!backspace && FFormato == TFormato::fDouble && tecla != separador &&
        (tecla == u'.' || tecla == SeparadorMilhar()) && !Recusado() && !TextoComTecla(QChar()).contains(separador))
        tecla = separador;
    if (!backspace && !Recusado()) {
        if (const QString motivo = MotivoRecusaTecla(tecla); !motivo.isEmpty()) {
            // Refused whole: the key goes in, so that the text shows what was typed, and the field stays red with
            // the reason until corrected; no digit is kept around a dropped key.
            RecusarTecla(tecla, motivo);
            insert(QString(tecla));
            evento->accept();
            return;
        }
    }
    emit OnKeyPress(tecla);
    if (tecla.isNull()) {
        evento->accept();
        return;
    }
    if (tecla == u'\b' && backspace)
        QLineEdit::keyPressEvent(evento);
    else {
        insert(QString(tecla));
        evento->accept();
    }
}

// The text the field would hold with `tecla` typed over the selection or at the cursor.
QString TEditNumero::TextoComTecla(QChar tecla) const {
    QString resultado = text();
    if (hasSelectedText())
        resultado.replace(selectionStart(), selectionLength(), tecla);
    else
        resultado.insert(cursorPosition(), tecla);
    return resultado;
}

// Why a typed character cannot go into the field, in the words of the status bar; empty when it can. The
// text it would make must still be the beginning of a number: an optional minus (negative fields only),
// digits, one decimal separator and an exponent such as "1e-5" (both real fields only).
QString TEditNumero::MotivoRecusaTecla(QChar tecla) const {
    const QChar separador = SeparadorDecimal();
    const bool real = FFormato == TFormato::fDouble;
    const bool expoente = tecla == u'e' || tecla == u'E';
    // A "." (or the thousands key) reaches here only when the number already has its separator.
    if ((tecla == SeparadorMilhar() || tecla == u'.') && tecla != separador)
        return real ? QStringLiteral("o número já tem separador decimal")
                    : QStringLiteral("este campo só aceita números inteiros");
    if (!Digito(tecla) && tecla != separador && !expoente && tecla != u'-' && tecla != u'+')
        return QStringLiteral("\"%1\" não faz parte de um número").arg(tecla);
    if (!real && (tecla == separador || expoente))
        return QStringLiteral("este campo só aceita números inteiros");
    const QString resultado = TextoComTecla(tecla);
    const qsizetype onde = hasSelectedText() ? selectionStart() : cursorPosition();
    if (tecla == u'-' && onde == 0 && !FNegativo)
        return QStringLiteral("este campo não aceita valores negativos (mínimo %1)").arg(Geral(FMinimo));
    static const QString kPadrao = QStringLiteral("^%1\\d*(%2\\d*)?(\\d[eE][-+]?\\d*)?$");
    const QRegularExpression padrao(
        kPadrao.arg(FNegativo ? QStringLiteral("-?") : QString(), QRegularExpression::escape(QString(separador))));
    // The exponent follows a digit of the mantissa: "1e5" and "1,5e5", never ",e5" or "e5".
    if (padrao.match(resultado).hasMatch())
        return {};
    if (tecla == separador && resultado.count(separador) > 1)
        return QStringLiteral("o número já tem separador decimal");
    if (expoente && resultado.count(u'e', Qt::CaseInsensitive) > 1)
        return QStringLiteral("o número já tem expoente");
    if (expoente)
        return QStringLiteral("o expoente vem depois de um dígito, como em 1e-5");
    return QStringLiteral("\"%1\" não cabe nessa posição do número").arg(tecla);
}

void TEditNumero::RecusarTecla(QChar tecla, const QString& motivo) {
    const QString mostrada = tecla == u' ' ? QStringLiteral("espaço") : QStringLiteral("\"%1\"").arg(tecla);
    FRecusa = QStringLiteral("Tecla recusada: %1 — %2.").arg(mostrada, motivo);
    Avisar(FRecusa);
}

void TEditNumero::MarcarRecusa(const QString& motivo) {
    FRecusa = QStringLiteral("Valor recusado: %1.").arg(motivo);
    Avisar(FRecusa);
}

QString TEditNumero::MotivoDoTexto(const QString& texto) const {
    if (texto.isEmpty() || (FNegativo && texto == u"-"))
        return {};
    if (!FNegativo && texto.trimmed().startsWith(u'-'))
        return QStringLiteral("este campo não aceita valores negativos (mínimo %1)").arg(Geral(FMinimo));
    if (FFormato == TFormato::fInteger && texto.contains(QRegularExpression(QStringLiteral("[.,eE]"))))
        return QStringLiteral("este campo só aceita números inteiros");
    const std::optional<double> lido = LerTextoDigitado(texto);
    if (!lido)
        return QStringLiteral("\"%1\" não é um número").arg(texto);
    if (*lido > FMaximo)
        return QStringLiteral("acima do limite do campo, %1").arg(Geral(FMaximo));
    if (!(*lido >= FMinimo))
        return QStringLiteral("abaixo do limite do campo, %1").arg(Geral(FMinimo));
    return {};
}

void TEditNumero::DefinirFaixaUsual(double minimo, double maximo, const QString& fonte) {
    FUsualMinimo = minimo;
    FUsualMaximo = maximo;
    FFonteUsual = fonte;
    AtualizarAparencia();
}

QString TEditNumero::AvisoFaixa() const {
    if (FFonteUsual.isEmpty() || Recusado() || text().trimmed().isEmpty())
        return {};
    const std::optional<double> lido = FDigitando ? LerTextoDigitado(text()) : std::optional<double>(FValor);
    // Zero is an empty or unused field, not an unusual value.
    if (!lido || *lido == 0 || (*lido >= FUsualMinimo && *lido <= FUsualMaximo))
        return {};
    return QStringLiteral("Valor fora da faixa usual, de %1 a %2 (%3): confira-o.")
        .arg(Geral(FUsualMinimo), Geral(FUsualMaximo), FFonteUsual);
}

void TEditNumero::AtualizarAparencia() {
    QString folha;
    QString dica;
    if (Recusado()) {
        folha = QStringLiteral("TEditNumero { background: #ffd0d0; color: #a00000; }");
        dica = FRecusa;
    } else if (const QString aviso = AvisoFaixa(); !aviso.isEmpty()) {
        folha = QStringLiteral("TEditNumero { background: #ffe4a8; }");
        dica = aviso;
    }
    if (styleSheet() != folha)
        setStyleSheet(folha);
    // The reason or the warning takes the place of the field's own tip while it lasts.
    if (!dica.isEmpty()) {
        if (!FDicaTrocada)
            FDicaPropria = toolTip();
        FDicaTrocada = true;
        if (toolTip() != dica)
            setToolTip(dica);
    } else if (FDicaTrocada) {
        FDicaTrocada = false;
        setToolTip(FDicaPropria);
    }
}

// Text committed by an input method is typed, character by character, through the key filter.
void TEditNumero::inputMethodEvent(QInputMethodEvent* evento) {
    const QString digitado = evento->commitString();
    if (digitado.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(evento);
        return;
    }
    QInputMethodEvent semTexto(evento->preeditString(), evento->attributes());
    QLineEdit::inputMethodEvent(&semTexto);
    for (QChar c : digitado) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        keyPressEvent(&tecla);
    }
    evento->accept();
}

void TEditNumero::focusInEvent(QFocusEvent* evento) {
    QLineEdit::focusInEvent(evento);
    if (evento->reason() != Qt::PopupFocusReason && evento->reason() != Qt::ActiveWindowFocusReason)
        selectAll();
    // A click into the field selects all as Tab does, so that what is typed replaces the value.
    FCliqueSelecionaTudo = evento->reason() == Qt::MouseFocusReason;
}

void TEditNumero::mousePressEvent(QMouseEvent* evento) {
    QLineEdit::mousePressEvent(evento);
    if (FCliqueSelecionaTudo && evento->button() == Qt::LeftButton) {
        selectAll();
        FSelecionouNoClique = true;
    }
    FCliqueSelecionaTudo = false;
}

void TEditNumero::mouseMoveEvent(QMouseEvent* evento) {
    if (FSelecionouNoClique) {
        evento->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(evento);
}

void TEditNumero::mouseReleaseEvent(QMouseEvent* evento) {
    FSelecionouNoClique = false;
    // The middle button pastes the X11 selection: through the same check as Ctrl+V.
    if (evento->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly())
            Colar(QGuiApplication::clipboard()->text(QClipboard::Selection));
        evento->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(evento);
}

void TEditNumero::contextMenuEvent(QContextMenuEvent* evento) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's "Paste" goes through the same check as Ctrl+V.
    if (auto* colar = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(colar, &QAction::triggered, nullptr, nullptr);
        connect(colar, &QAction::triggered, this, [this] { Colar(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(evento->globalPos());
}

void TEditNumero::dragEnterEvent(QDragEnterEvent* evento) {
    if (isReadOnly() || !evento->mimeData()->hasText()) {
        evento->ignore();
        return;
    }
    evento->acceptProposedAction();
}

void TEditNumero::dragMoveEvent(QDragMoveEvent* evento) {
    if (isReadOnly() || !evento->mimeData()->hasText()) {
        evento->ignore();
        return;
    }
    evento->acceptProposedAction();
}

// A number dropped on the field replaces its value.
void TEditNumero::dropEvent(QDropEvent* evento) {
    if (isReadOnly() || !evento->mimeData()->hasText()) {
        evento->ignore();
        return;
    }
    setFocus(Qt::OtherFocusReason);
    selectAll();
    if (Colar(evento->mimeData()->text()))
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void TEditNumero::focusOutEvent(QFocusEvent* evento) {
    // A context menu or another window taking over is not leaving the field.
    if (evento->reason() != Qt::PopupFocusReason && evento->reason() != Qt::ActiveWindowFocusReason) {
        AjustarTexto();
        emit OnExit();
        FDigitando = false;
    }
    QLineEdit::focusOutEvent(evento);
}

void TEditNumero::SetMinimo(double v) {
    if (v > FMaximo) {
        MostrarErro(QStringLiteral("Ocorreu um erro ao tentar atribuir para a propriedade Minimo um valor maior(") +
                    Geral(v) + QStringLiteral(") que a propriedade Maximo(") + Geral(FMaximo) + QStringLiteral(") ."));
        return;
    }
    FMinimo = v;
}

void TEditNumero::SetMaximo(double v) {
    if (v >= FMinimo) {
        FMaximo = v;
        return;
    }
    MostrarErro(QStringLiteral("Ocorreu um erro ao tentar atribuir para a propriedade Maximo um valor menor(") +
                Geral(v) + QStringLiteral(") que a propriedade Minimo(") + Geral(FMinimo) + QStringLiteral(") ."));
}

void TEditNumero::SetFormato(TFormato f) {
    FFormato = f;
    if (f == TFormato::fInteger)
        FDecimais = 0;
}

void TEditNumero::SetDecimais(int n) {
    if (FFormato == TFormato::fDouble) {
        FDecimais = std::clamp(n, 0, 20);
        return;
    }
    FDecimais = 0;
    if (n != 0)
        MostrarErro(QStringLiteral("Números inteiros não possuem casas decimais."));
}

void TEditNumero::SetNegativo(bool b) {
    FNegativo = b;
}

void TEditNumero::SetAlignment(TAlignment a) {
    if (a == FAlignment)
        return;
    FAlignment = a;
    const Qt::Alignment horizontal = a == TAlignment::taLeftJustify    ? Qt::AlignLeft
                                     : a == TAlignment::taRightJustify ? Qt::AlignRight
                                                                       : Qt::AlignHCenter;
    setAlignment(horizontal | Qt::AlignVCenter);
}

void TEditNumero::MostrarErro(const QString& texto) {
    IDialogService* servico = FServico ? FServico : gServicoPadrao;
    if (servico)
        servico->Erro(texto.toStdString());
    else
        qWarning("%s", qUtf8Printable(texto));
}

TEditNumero* CampoRecusado(const QWidget* raiz) {
    if (!raiz)
        return nullptr;
    for (TEditNumero* campo : raiz->findChildren<TEditNumero*>())
        if (campo->Recusado() && campo->isVisibleTo(raiz->window()) && campo->isEnabled() && !campo->isReadOnly())
            return campo;
    return nullptr;
}

bool AvisarCampoRecusado(const QWidget* raiz, IDialogService& dialogos) {
    TEditNumero* campo = CampoRecusado(raiz);
    if (!campo)
        return false;
    // The field by its caption: its accessible name, or else the label that names it.
    QString nome = campo->accessibleName();
    if (nome.isEmpty())
        for (const QLabel* rotulo : campo->window()->findChildren<QLabel*>())
            if (rotulo->buddy() == campo)
                nome = rotulo->text().remove(QRegularExpression(QStringLiteral("&(?!&)")));
    nome.remove(QRegularExpression(QStringLiteral("\\s*:\\s*$")));
    const QString texto = nome.isEmpty()
                              ? QStringLiteral("Um valor digitado foi recusado. %1 Corrija-o para continuar.")
                              : QStringLiteral("O valor digitado em \"%1\" foi recusado. %2 Corrija-o para continuar.");
    dialogos.Mensagem(
        (nome.isEmpty() ? texto.arg(campo->MotivoRecusa()) : texto.arg(nome, campo->MotivoRecusa())).toStdString());
    campo->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace sulvo
