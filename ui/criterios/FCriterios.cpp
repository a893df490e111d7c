#include "ui/criterios/FCriterios.h"
#include "controls/TextoQt.h"

#include "common/NumberFormat.h"
#include "controls/CaberNaTela.h"
#include "controls/EditNumero.h"
#include "project/DialogService.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace sulvo {
namespace {

std::string S(const QString& texto) {
    return texto.trimmed().toStdString();
}

char Separador() {
    return TEditNumero::SeparadorDecimal().toLatin1();
}

// A number as the grids show it: up to 10 significant digits with the regional separator; 0 as an empty cell where
// the value is optional.
QString Numero(double valor, bool vazioSeZero = false) {
    if (vazioSeZero && valor == 0)
        return {};
    return Q(FormatarGeral(valor, Separador(), 10));
}

QString Lista(const std::vector<std::string>& itens) {
    QStringList partes;
    for (const std::string& item : itens)
        partes << Q(item);
    return partes.join(QStringLiteral("; "));
}

std::vector<std::string> LerLista(const QString& texto) {
    std::vector<std::string> itens;
    for (const QString& parte : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!parte.trimmed().isEmpty())
            itens.push_back(S(parte));
    return itens;
}

QPushButton* Botao(const char* nome, const char* texto) {
    auto* botao = new QPushButton(Q(texto));
    botao->setObjectName(Q(nome));
    botao->setAutoDefault(false);
    return botao;
}

QTableWidget* Grade(const char* nome, const std::vector<const char*>& cabecalhos) {
    auto* grade = new QTableWidget(0, static_cast<int>(cabecalhos.size()));
    grade->setObjectName(Q(nome));
    QStringList titulos;
    for (const char* c : cabecalhos)
        titulos << Q(c);
    grade->setHorizontalHeaderLabels(titulos);
    grade->verticalHeader()->hide();
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}

QString Celula(const QTableWidget* grade, int linha, int coluna) {
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text().trimmed() : QString();
}

} // namespace

TFCriterios::TFCriterios(IDialogService& dialogos, QWidget* parent) : QDialog(parent), dialogos_(dialogos) {
    setObjectName(QStringLiteral("FCriterios"));
    setWindowTitle(Q("Critérios de Projeto"));
    setModal(true);
    resize(900, 560);

    CbConjunto = new QComboBox;
    CbConjunto->setObjectName(QStringLiteral("CbConjunto"));
    BtNovo = Botao("BtNovo", "Novo");
    BtDuplicar = Botao("BtDuplicar", "Duplicar");
    auto* topo = new QHBoxLayout;
    auto* rotuloConjunto = new QLabel(Q("Conjunto:"));
    rotuloConjunto->setBuddy(CbConjunto);
    topo->addWidget(rotuloConjunto);
    topo->addWidget(CbConjunto, 1);
    topo->addWidget(BtNovo);
    topo->addWidget(BtDuplicar);

    EdNome = new QLineEdit;
    EdNome->setObjectName(QStringLiteral("EdNome"));
    EdFonte = new QLineEdit;
    EdFonte->setObjectName(QStringLiteral("EdFonte"));
    EdNota = new QLineEdit;
    EdNota->setObjectName(QStringLiteral("EdNota"));
    auto* campos = new QFormLayout;
    campos->addRow(Q("Nome:"), EdNome);
    campos->addRow(Q("Fonte:"), EdFonte);
    campos->addRow(Q("Nota:"), EdNota);

    GradeRevestimentos =
        Grade("GradeRevestimentos", {"Revestimento", "n", "n mínimo", "n máximo", "Tabela", "Documento do n",
                                     "Tabela ou item", "Ano", "Página", "Fonte secundária", "Nota"});
    BtInserirRevestimento = Botao("BtInserirRevestimento", "Inserir revestimento");
    BtEliminarRevestimento = Botao("BtEliminarRevestimento", "Eliminar revestimento");
    auto* botoesRevestimento = new QHBoxLayout;
    botoesRevestimento->addWidget(BtInserirRevestimento);
    botoesRevestimento->addWidget(BtEliminarRevestimento);
    botoesRevestimento->addStretch();

    GradeCriterios =
        Grade("GradeCriterios", {"Tipo", "Limite", "Limite 2", "Q1; C1; Q2; C2 (ft³/s)", "Revestimentos", "Seções",
                                 "Documento", "Tabela ou item", "Ano", "Página", "Fonte secundária", "Nota"});
    BtInserirCriterio = Botao("BtInserirCriterio", "Inserir critério");
    BtEliminarCriterio = Botao("BtEliminarCriterio", "Eliminar critério");
    auto* botoesCriterio = new QHBoxLayout;
    botoesCriterio->addWidget(BtInserirCriterio);
    botoesCriterio->addWidget(BtEliminarCriterio);
    botoesCriterio->addStretch();

    BtGravar = Botao("BtGravar", "Gravar");
    BtOk = Botao("BtOk", "OK");
    BtOk->setDefault(true);
    BtCancel = Botao("BtCancel", "Cancelar");
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BtGravar);
    rodape->addWidget(BtOk);
    rodape->addWidget(BtCancel);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addLayout(campos);
    principal->addWidget(new QLabel(Q("Revestimentos (n das tabelas de rugosidade):")));
    principal->addWidget(GradeRevestimentos, 1);
    principal->addLayout(botoesRevestimento);
    principal->addWidget(new QLabel(Q("Critérios:")));
    principal->addWidget(GradeCriterios, 2);
    principal->addLayout(botoesCriterio);
    principal->addLayout(rodape);
    CaberNaTela(*this);

    connect(CbConjunto, &QComboBox::currentIndexChanged, this, &TFCriterios::CbConjuntoMudou);
    connect(BtNovo, &QPushButton::clicked, this, &TFCriterios::BtNovoClick);
    connect(BtDuplicar, &QPushButton::clicked, this, &TFCriterios::BtDuplicarClick);
    connect(BtInserirRevestimento, &QPushButton::clicked, this, [this] {
        InserirRevestimento({});
        GradeRevestimentos->setCurrentCell(GradeRevestimentos->rowCount() - 1, 0);
        GradeRevestimentos->editItem(GradeRevestimentos->currentItem());
    });
    connect(BtEliminarRevestimento, &QPushButton::clicked, this, [this] {
        if (GradeRevestimentos->currentRow() >= 0) {
            GradeRevestimentos->removeRow(GradeRevestimentos->currentRow());
            Alterou();
        }
    });
    connect(BtInserirCriterio, &QPushButton::clicked, this, [this] {
        InserirCriterio({});
        GradeCriterios->setCurrentCell(GradeCriterios->rowCount() - 1, kLimite);
    });
    connect(BtEliminarCriterio, &QPushButton::clicked, this, [this] {
        if (GradeCriterios->currentRow() >= 0) {
            GradeCriterios->removeRow(GradeCriterios->currentRow());
            Alterou();
        }
    });
    connect(BtGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (AvisarCampoRecusado(this, dialogos_) || (alterado_ && !Gravar()))
            return;
        ConjuntoEscolhido = atual_ >= 0 ? itens_[atual_].Conjunto.Nome : std::string();
        alterado_ = false;
        accept();
    });
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* campo : {EdNome, EdFonte, EdNota})
        connect(campo, &QLineEdit::textEdited, this, &TFCriterios::Alterou);
    connect(GradeRevestimentos, &QTableWidget::itemChanged, this, &TFCriterios::Alterou);
    connect(GradeCriterios, &QTableWidget::itemChanged, this, &TFCriterios::Alterou);
}

TFCriterios::~TFCriterios() = default;

void TFCriterios::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    Recarregar();
}

void TFCriterios::Recarregar() {
    std::vector<std::string> erros;
    itens_.clear();
    for (TConjuntoEmArquivo& c : ListarConjuntos(pasta_.empty() ? std::string(".") : pasta_, &erros))
        itens_.push_back({std::move(c.Arquivo), std::move(c.Conjunto)});
    for (const std::string& erro : erros)
        dialogos_.Erro("Conjunto de critérios ignorado: " + erro);
    int inicial = 0;
    for (std::size_t k = 0; k < itens_.size(); ++k)
        if (itens_[k].Conjunto.Nome == pedido_)
            inicial = static_cast<int>(k);
    atual_ = -1;
    PreencherCombo();
    Mostrar(itens_.empty() ? -1 : inicial);
}

void TFCriterios::PreencherCombo() {
    const QSignalBlocker bloqueio(CbConjunto);
    CbConjunto->clear();
    for (const TItem& item : itens_)
        CbConjunto->addItem(Q(item.Conjunto.Nome));
}

void TFCriterios::Mostrar(int indice) {
    preenchendo_ = true;
    atual_ = indice;
    {
        const QSignalBlocker bloqueio(CbConjunto);
        CbConjunto->setCurrentIndex(indice);
    }
    const TConjuntoCriterios vazio;
    const TConjuntoCriterios& c = indice >= 0 ? itens_[indice].Conjunto : vazio;
    EdNome->setText(Q(c.Nome));
    EdFonte->setText(Q(c.Fonte));
    EdNota->setText(Q(c.Nota));
    EdNota->setCursorPosition(0);
    GradeRevestimentos->setRowCount(0);
    for (const TRevestimento& r : c.Revestimentos)
        InserirRevestimento(r);
    GradeCriterios->setRowCount(0);
    for (const TCriterio& k : c.Criterios)
        InserirCriterio(k);
    GradeCriterios->resizeColumnsToContents();
    for (QWidget* w : std::initializer_list<QWidget*>{EdNome, EdFonte, EdNota, GradeRevestimentos, GradeCriterios,
                                                      BtInserirRevestimento, BtEliminarRevestimento, BtInserirCriterio,
                                                      BtEliminarCriterio, BtGravar, BtDuplicar})
        w->setEnabled(indice >= 0);
    preenchendo_ = false;
    alterado_ = false;
}

void TFCriterios::InserirRevestimento(const TRevestimento& r) {
    const bool preenchendo = preenchendo_;
    preenchendo_ = true;
    const int linha = GradeRevestimentos->rowCount();
    GradeRevestimentos->insertRow(linha);
    const QString textos[kColunasRevestimento] = {Q(r.Nome),
                                                  Numero(r.n, true),
                                                  Numero(r.nMin, true),
                                                  Numero(r.nMax, true),
                                                  Q(r.Tabela),
                                                  Q(r.Fonte.Documento),
                                                  Q(r.Fonte.Referencia),
                                                  r.Fonte.Ano > 0 ? QString::number(r.Fonte.Ano) : QString(),
                                                  Q(r.Fonte.Pagina),
                                                  Q(r.Fonte.Secundaria),
                                                  Q(r.Nota)};
    for (int coluna = 0; coluna < kColunasRevestimento; ++coluna)
        GradeRevestimentos->setItem(linha, coluna, new QTableWidgetItem(textos[coluna]));
    preenchendo_ = preenchendo;
    Alterou();
}

void TFCriterios::InserirCriterio(const TCriterio& k) {
    const bool preenchendo = preenchendo_;
    preenchendo_ = true;
    const int linha = GradeCriterios->rowCount();
    GradeCriterios->insertRow(linha);
    // The kind is picked from its list, never typed.
    auto* tipo = new QComboBox;
    for (const TDescricaoTipoCriterio& d : TiposCriterio())
        tipo->addItem(Q(d.Nome), Q(d.Chave));
    tipo->setCurrentIndex(static_cast<int>(k.Tipo));
    connect(tipo, &QComboBox::currentIndexChanged, this, &TFCriterios::Alterou);
    GradeCriterios->setCellWidget(linha, kTipo, tipo);
    const char sep = Separador();
    const QString regra = k.Tipo == TTipoCriterio::BordaLivreVazao
                              ? Q(FormatarGeral(k.Q1, sep) + "; " + FormatarGeral(k.C1, sep) + "; " +
                                  FormatarGeral(k.Q2, sep) + "; " + FormatarGeral(k.C2, sep))
                              : QString();
    const QString textos[kColunasCriterio] = {QString(),
                                              Numero(k.Limite),
                                              Numero(k.Limite2, true),
                                              regra,
                                              Lista(k.Revestimentos),
                                              Lista(k.Secoes),
                                              Q(k.Fonte.Documento),
                                              Q(k.Fonte.Referencia),
                                              k.Fonte.Ano > 0 ? QString::number(k.Fonte.Ano) : QString(),
                                              Q(k.Fonte.Pagina),
                                              Q(k.Fonte.Secundaria),
                                              Q(k.Nota)};
    for (int coluna = kLimite; coluna < kColunasCriterio; ++coluna)
        GradeCriterios->setItem(linha, coluna, new QTableWidgetItem(textos[coluna]));
    preenchendo_ = preenchendo;
    Alterou();
}

void TFCriterios::Alterou() {
    if (!preenchendo_)
        alterado_ = true;
}

bool TFCriterios::Coletar(TConjuntoCriterios& c) {
    c = {};
    c.Nome = S(EdNome->text());
    c.Fonte = S(EdFonte->text());
    c.Nota = S(EdNota->text());
    if (c.Nome.empty()) {
        dialogos_.Erro("Dê um nome ao conjunto de critérios.");
        EdNome->setFocus();
        return false;
    }
    for (std::size_t k = 0; k < itens_.size(); ++k)
        if (static_cast<int>(k) != atual_ && Q(itens_[k].Conjunto.Nome).compare(Q(c.Nome), Qt::CaseInsensitive) == 0) {
            dialogos_.Erro("Já existe um conjunto chamado " + c.Nome + ".");
            EdNome->setFocus();
            return false;
        }
    // A cell that does not read is named with its row and column, and selected for the user to correct.
    auto falhar = [&](QTableWidget* grade, int linha, int coluna, const std::string& motivo) {
        dialogos_.Erro(motivo);
        grade->setCurrentCell(linha, coluna);
        grade->setFocus();
        return false;
    };
    auto real = [&](QTableWidget* grade, int linha, int coluna, double& valor, bool obrigatorio) {
        const QString texto = Celula(grade, linha, coluna);
        if (texto.isEmpty() && !obrigatorio) {
            valor = 0;
            return true;
        }
        const auto v = LerReal(texto.toStdString());
        const QString titulo = grade->horizontalHeaderItem(coluna)->text();
        if (!v || *v < 0)
            return falhar(grade, linha, coluna,
                          "Linha " + std::to_string(linha + 1) + ", " + S(titulo) + ": \"" + S(texto) +
                              "\" não é um número válido (maior ou igual a zero).");
        valor = *v;
        return true;
    };
    // A year is four digits or nothing.
    auto lerAno = [&](QTableWidget* grade, int linha, int coluna, int& ano) {
        double valor = 0;
        if (!real(grade, linha, coluna, valor, false))
            return false;
        if (valor != 0 && (valor < 1000 || valor > 9999 || valor != static_cast<int>(valor)))
            return falhar(grade, linha, coluna, "Linha " + std::to_string(linha + 1) + ": ano inválido.");
        ano = static_cast<int>(valor);
        return true;
    };
    for (int linha = 0; linha < GradeRevestimentos->rowCount(); ++linha) {
        TRevestimento r;
        r.Nome = S(Celula(GradeRevestimentos, linha, 0));
        if (r.Nome.empty())
            return falhar(GradeRevestimentos, linha, 0,
                          "Revestimento da linha " + std::to_string(linha + 1) + " sem nome.");
        if (!real(GradeRevestimentos, linha, 1, r.n, true) || !real(GradeRevestimentos, linha, 2, r.nMin, false) ||
            !real(GradeRevestimentos, linha, 3, r.nMax, false))
            return false;
        if (!(r.n > 0))
            return falhar(GradeRevestimentos, linha, 1, "O n do revestimento " + r.Nome + " deve ser maior que zero.");
        if ((r.nMin > 0 || r.nMax > 0) && !(r.nMin <= r.n && r.n <= r.nMax))
            return falhar(GradeRevestimentos, linha, 2,
                          "A faixa de n do revestimento " + r.Nome + " deve conter o seu n (mínimo ≤ n ≤ máximo).");
        if (c.Revestimento(r.Nome))
            return falhar(GradeRevestimentos, linha, 0, "Revestimento repetido: " + r.Nome + ".");
        r.Tabela = S(Celula(GradeRevestimentos, linha, kRevTabela));
        if (!lerAno(GradeRevestimentos, linha, kRevAno, r.Fonte.Ano))
            return false;
        r.Fonte.Documento = S(Celula(GradeRevestimentos, linha, kRevDocumento));
        r.Fonte.Referencia = S(Celula(GradeRevestimentos, linha, kRevReferencia));
        r.Fonte.Pagina = S(Celula(GradeRevestimentos, linha, kRevPagina));
        r.Fonte.Secundaria = S(Celula(GradeRevestimentos, linha, kRevSecundaria));
        r.Nota = S(Celula(GradeRevestimentos, linha, kRevNota));
        c.Revestimentos.push_back(std::move(r));
    }
    for (int linha = 0; linha < GradeCriterios->rowCount(); ++linha) {
        TCriterio k;
        const auto* tipo = static_cast<QComboBox*>(GradeCriterios->cellWidget(linha, kTipo));
        k.Tipo = TiposCriterio()[static_cast<std::size_t>(std::max(0, tipo->currentIndex()))].Tipo;
        if (!real(GradeCriterios, linha, kLimite, k.Limite, true) ||
            !real(GradeCriterios, linha, kLimite2, k.Limite2, false))
            return false;
        if (k.Tipo == TTipoCriterio::Froude && !(k.Limite2 > k.Limite))
            return falhar(GradeCriterios, linha, kLimite2,
                          "Linha " + std::to_string(linha + 1) +
                              ": a faixa de Froude precisa de Limite 2 maior que o Limite (por exemplo 0,8 e 1,2).");
        if (k.Tipo == TTipoCriterio::BordaLivreVazao) {
            const QStringList partes = Celula(GradeCriterios, linha, kRegraVazao).split(QLatin1Char(';'));
            double* alvos[4] = {&k.Q1, &k.C1, &k.Q2, &k.C2};
            bool ok = partes.size() == 4;
            for (int i = 0; ok && i < 4; ++i) {
                const auto v = LerReal(partes[i].trimmed().toStdString());
                ok = v && *v > 0;
                if (ok)
                    *alvos[i] = *v;
            }
            if (!ok || !(k.Q2 > k.Q1))
                return falhar(GradeCriterios, linha, kRegraVazao,
                              "Linha " + std::to_string(linha + 1) +
                                  ": a borda livre pela vazão precisa de Q1; C1; Q2; C2 positivos, com Q2 > Q1 "
                                  "(por exemplo 20; 1,5; 3000; 2,5).");
        }
        k.Revestimentos = LerLista(Celula(GradeCriterios, linha, kRevestimentos));
        // A misspelt lining would make the criterion silently apply to nothing.
        for (const std::string& nome : k.Revestimentos)
            if (!c.Revestimento(nome))
                return falhar(GradeCriterios, linha, kRevestimentos,
                              "Linha " + std::to_string(linha + 1) + ": o conjunto não tem o revestimento " + nome +
                                  ".");
        k.Secoes = LerLista(Celula(GradeCriterios, linha, kSecoes));
        k.Fonte.Documento = S(Celula(GradeCriterios, linha, kDocumento));
        k.Fonte.Referencia = S(Celula(GradeCriterios, linha, kReferencia));
        if (!lerAno(GradeCriterios, linha, kAno, k.Fonte.Ano))
            return false;
        k.Fonte.Pagina = S(Celula(GradeCriterios, linha, kPagina));
        k.Fonte.Secundaria = S(Celula(GradeCriterios, linha, kSecundaria));
        k.Nota = S(Celula(GradeCriterios, linha, kNota));
        c.Criterios.push_back(std::move(k));
    }
    return true;
}

bool TFCriterios::Gravar() {
    if (atual_ < 0)
        return true;
    TConjuntoCriterios c;
    if (!Coletar(c))
        return false;
    TItem& item = itens_[atual_];
    const std::string pasta = pasta_.empty() ? std::string(".") : pasta_;
    const std::string arquivo = item.Arquivo.empty() ? ArquivoNovoConjunto(pasta, c.Nome) : item.Arquivo;
    std::string erro;
    if (!GravarArquivoConjunto(arquivo, c, &erro)) {
        dialogos_.Erro(erro);
        return false;
    }
    item.Arquivo = arquivo;
    item.Conjunto = std::move(c);
    alterado_ = false;
    const QSignalBlocker bloqueio(CbConjunto);
    CbConjunto->setItemText(atual_, Q(item.Conjunto.Nome));
    return true;
}

bool TFCriterios::ResolverAlteracoes() {
    if (!alterado_ || atual_ < 0)
        return true;
    switch (dialogos_.PerguntarSimNaoCancelar("Gravar as alterações do conjunto " + S(EdNome->text()) + "?")) {
    case Resposta::Sim:
        return Gravar();
    case Resposta::Nao:
        // A new set never written is dropped with its changes.
        if (itens_[atual_].Arquivo.empty()) {
            itens_.erase(itens_.begin() + atual_);
            atual_ = -1;
            PreencherCombo();
        }
        alterado_ = false;
        return true;
    case Resposta::Cancelar:
        break;
    }
    return false;
}

void TFCriterios::CbConjuntoMudou(int indice) {
    if (indice == atual_)
        return;
    const std::string destino =
        indice >= 0 && indice < static_cast<int>(itens_.size()) ? itens_[indice].Conjunto.Nome : std::string();
    if (!ResolverAlteracoes()) {
        const QSignalBlocker bloqueio(CbConjunto);
        CbConjunto->setCurrentIndex(atual_);
        return;
    }
    // Dropping an unwritten set shifts the others: find the chosen one again by its name.
    int novo = -1;
    for (std::size_t k = 0; k < itens_.size(); ++k)
        if (itens_[k].Conjunto.Nome == destino)
            novo = static_cast<int>(k);
    Mostrar(novo >= 0 ? novo : (itens_.empty() ? -1 : 0));
}

void TFCriterios::BtNovoClick() {
    if (!ResolverAlteracoes())
        return;
    TItem item;
    std::string nome = "Novo conjunto";
    for (int k = 2; std::any_of(itens_.begin(), itens_.end(), [&](const TItem& i) { return i.Conjunto.Nome == nome; });
         ++k)
        nome = "Novo conjunto " + std::to_string(k);
    item.Conjunto.Nome = nome;
    itens_.push_back(std::move(item));
    PreencherCombo();
    Mostrar(static_cast<int>(itens_.size()) - 1);
    alterado_ = true;
    EdNome->setFocus();
    EdNome->selectAll();
}

void TFCriterios::BtDuplicarClick() {
    if (atual_ < 0)
        return;
    TConjuntoCriterios copia;
    if (!Coletar(copia))
        return;
    if (!ResolverAlteracoes())
        return;
    std::string nome = "Cópia de " + copia.Nome;
    for (int k = 2; std::any_of(itens_.begin(), itens_.end(), [&](const TItem& i) { return i.Conjunto.Nome == nome; });
         ++k)
        nome = "Cópia de " + copia.Nome + " " + std::to_string(k);
    copia.Nome = nome;
    itens_.push_back({std::string(), std::move(copia)});
    PreencherCombo();
    Mostrar(static_cast<int>(itens_.size()) - 1);
    alterado_ = true;
    EdNome->setFocus();
    EdNome->selectAll();
}

void TFCriterios::done(int resultado) {
    if (resultado != QDialog::Accepted && alterado_) {
        switch (dialogos_.PerguntarSimNaoCancelar("Gravar as alterações do conjunto " + S(EdNome->text()) + "?")) {
        case Resposta::Sim:
            if (!Gravar())
                return;
            break;
        case Resposta::Nao:
            break;
        case Resposta::Cancelar:
            return;
        }
    }
    alterado_ = false;
    QDialog::done(resultado);
}

} // namespace sulvo
