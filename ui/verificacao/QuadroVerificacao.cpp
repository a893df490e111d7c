#include "ui/verificacao/QuadroVerificacao.h"
#include "controls/TextoQt.h"

#include "project/DialogService.h"
#include "project/Projeto.h"
#include "ui/criterios/FCriterios.h"
#include "ui/verificacao/PainelVerificacao.h"
#include "ui/verificacao/RevestimentoIntervalos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace sulvo {

TQuadroVerificacao::TQuadroVerificacao(TProjeto& projeto, IDialogService& dialogos, QWidget* parent)
    : QWidget(parent), projeto_(projeto), dialogos_(dialogos) {
    setObjectName(QStringLiteral("QuadroVerificacao"));
    cbConjunto_ = new QComboBox(this);
    cbConjunto_->setObjectName(QStringLiteral("CbConjunto"));
    cbConjunto_->setAccessibleName(QString::fromUtf8("Critérios"));
    cbConjunto_->setToolTip(QString::fromUtf8("Conjunto de critérios de projeto com que o cálculo é verificado"));
    cbRevestimento_ = new QComboBox(this);
    cbRevestimento_->setObjectName(QStringLiteral("CbRevestimento"));
    cbRevestimento_->setAccessibleName(QStringLiteral("Revestimento"));
    cbRevestimento_->setToolTip(
        QString::fromUtf8("Revestimento da seção: dá os limites de velocidade e, numa seção regular, o n"));
    btEditar_ = new QPushButton(QString::fromUtf8("Critérios…"), this);
    btEditar_->setObjectName(QStringLiteral("BtEditarCriterios"));
    btEditar_->setToolTip(QString::fromUtf8("Ver, editar, duplicar e criar conjuntos de critérios"));
    btIntervalos_ = new QPushButton(QString::fromUtf8("Intervalos…"), this);
    btIntervalos_->setObjectName(QStringLiteral("BtRevestimentoIntervalos"));
    btIntervalos_->setToolTip(QString::fromUtf8("Revestimento de cada intervalo da seção levantada"));
    painel_ = new TPainelVerificacao(this);

    // As narrow as the list of calculations it shares the dock area with: labels above the lists, the lists
    // as wide as the room, their entries whole in the drop-down.
    for (QComboBox* lista : {cbConjunto_, cbRevestimento_}) {
        lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lista->setMinimumContentsLength(6);
    }
    auto* formulario = new QFormLayout;
    formulario->setRowWrapPolicy(QFormLayout::WrapAllRows);
    auto* linhaConjunto = new QHBoxLayout;
    linhaConjunto->addWidget(cbConjunto_, 1);
    linhaConjunto->addWidget(btEditar_);
    auto* rotulo = new QLabel(QString::fromUtf8("Critério&s:"), this);
    rotulo->setBuddy(cbConjunto_);
    formulario->addRow(rotulo, linhaConjunto);
    auto* linhaRevestimento = new QHBoxLayout;
    linhaRevestimento->addWidget(cbRevestimento_, 1);
    linhaRevestimento->addWidget(btIntervalos_);
    auto* rotuloRevestimento = new QLabel(QStringLiteral("Re&vestimento:"), this);
    rotuloRevestimento->setBuddy(cbRevestimento_);
    formulario->addRow(rotuloRevestimento, linhaRevestimento);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addWidget(painel_, 1);

    connect(cbConjunto_, &QComboBox::activated, this, &TQuadroVerificacao::EscolherConjunto);
    connect(cbRevestimento_, &QComboBox::activated, this, &TQuadroVerificacao::EscolherRevestimento);
    connect(btEditar_, &QPushButton::clicked, this, &TQuadroVerificacao::EditarConjuntos);
    connect(btIntervalos_, &QPushButton::clicked, this, &TQuadroVerificacao::EditarRevestimentosIntervalos);
    Atualizar();
}

void TQuadroVerificacao::DefinirPasta(const std::string& pasta) {
    pasta_ = pasta;
    conjuntos_.clear();
    for (TConjuntoEmArquivo& c : ListarConjuntos(pasta_))
        conjuntos_.push_back(std::move(c.Conjunto));
    Atualizar();
}

void TQuadroVerificacao::Atualizar() {
    const TCalculo* c = projeto_.Atual();
    preenchendo_ = true;
    cbConjunto_->clear();
    cbConjunto_->addItem(Q(kNenhum));
    for (const TConjuntoCriterios& conjunto : conjuntos_)
        cbConjunto_->addItem(Q(conjunto.Nome));
    // The calculation's own copy is what it is checked with; a set no longer in the folder (a project from
    // another machine) is still listed under its name.
    if (c && c->Regras.Conjunto) {
        int k = cbConjunto_->findText(Q(c->Regras.Conjunto->Nome));
        if (k < 0) {
            cbConjunto_->addItem(Q(c->Regras.Conjunto->Nome));
            k = cbConjunto_->count() - 1;
        }
        cbConjunto_->setCurrentIndex(k);
    }
    PreencherRevestimentos();
    cbConjunto_->setEnabled(c != nullptr);
    cbRevestimento_->setEnabled(c && c->Regras.Conjunto);
    btIntervalos_->setVisible(c && c->Irregular());
    btIntervalos_->setEnabled(c && c->Irregular() && c->Regras.Conjunto && c->Irregular()->Pontos.size() > 1);
    preenchendo_ = false;
    const std::optional<TVerificacao> v = c ? VerificacaoDe(*c) : std::nullopt;
    if (v)
        painel_->Mostrar(*v);
    else if (c && c->Regras.Conjunto)
        painel_->AguardarCalculo(c->Regras.Conjunto->Nome);
    else
        painel_->Limpar();
    const std::uint64_t anterior = std::exchange(verificado_, v ? c->Id() : 0);
    if (v && anterior != verificado_ && AoVerificar)
        AoVerificar();
}

void TQuadroVerificacao::PreencherRevestimentos() {
    cbRevestimento_->clear();
    cbRevestimento_->addItem(Q(kNenhum));
    const TCalculo* c = projeto_.Atual();
    if (!c || !c->Regras.Conjunto)
        return;
    for (const TRevestimento& r : c->Regras.Conjunto->Revestimentos)
        cbRevestimento_->addItem(Q(r.Nome));
    const int k = cbRevestimento_->findText(Q(c->Regras.Revestimento));
    cbRevestimento_->setCurrentIndex(std::max(k, 0));
}

void TQuadroVerificacao::EscolherConjunto(int indice) {
    const TCalculo* c = projeto_.Atual();
    if (preenchendo_ || !c)
        return;
    std::optional<TConjuntoCriterios> novo;
    if (indice >= 1 && indice <= static_cast<int>(conjuntos_.size()))
        novo = conjuntos_[static_cast<std::size_t>(indice - 1)];
    else if (indice > static_cast<int>(conjuntos_.size()))
        novo = c->Regras.Conjunto; // the project's own copy, listed last
    if (novo == c->Regras.Conjunto)
        return;
    if (AntesDeAlterar)
        AntesDeAlterar();
    // The set changes no input: the results stay, and are checked against the new set at once. A lining the new
    // set does not have is dropped.
    projeto_.Alterar(
        c->Id(), "Critérios de projeto",
        [&](TCalculo& calculo) {
            calculo.Regras.Conjunto = novo;
            if (!novo || !novo->Revestimento(calculo.Regras.Revestimento))
                calculo.Regras.Revestimento.clear();
        },
        false);
    if (DepoisDeAlterar)
        DepoisDeAlterar();
    Atualizar();
}

void TQuadroVerificacao::EscolherRevestimento(int indice) {
    const TCalculo* c = projeto_.Atual();
    if (preenchendo_ || !c || !c->Regras.Conjunto)
        return;
    const std::string nome = indice >= 1 ? cbRevestimento_->itemText(indice).toStdString() : std::string();
    if (nome == c->Regras.Revestimento)
        return;
    const TRevestimento* r = c->Regras.Conjunto->Revestimento(nome);
    // A regular section takes the lining's n and band; when that changes its n, the results are no longer those
    // of its inputs.
    const bool novoN = r && !c->Irregular() && c->Secao().n != r->n;
    if (AntesDeAlterar)
        AntesDeAlterar();
    projeto_.Alterar(
        c->Id(), "Revestimento",
        [&](TCalculo& calculo) {
            calculo.Regras.Revestimento = nome;
            if (r && !calculo.Irregular()) {
                calculo.Secao().n = r->n;
                calculo.Secao().FaixaN = r->Faixa();
            }
        },
        novoN);
    if (DepoisDeAlterar)
        DepoisDeAlterar();
    Atualizar();
}

void TQuadroVerificacao::EditarConjuntos() {
    TFCriterios janela(dialogos_, window());
    janela.DefinirPasta(pasta_);
    if (const TCalculo* c = projeto_.Atual(); c && c->Regras.Conjunto)
        janela.DefinirConjunto(c->Regras.Conjunto->Nome);
    const bool ok = dialogos_.ExibirModal(janela) == QDialog::Accepted;
    DefinirPasta(pasta_); // the sets as the window left them on disk
    if (!ok || janela.ConjuntoEscolhido.empty() || !projeto_.Atual())
        return;
    const int k = cbConjunto_->findText(Q(janela.ConjuntoEscolhido));
    if (k >= 1 && k <= static_cast<int>(conjuntos_.size()))
        EscolherConjunto(k);
}

void TQuadroVerificacao::EditarRevestimentosIntervalos() {
    const TCalculo* c = projeto_.Atual();
    if (!c || !c->Irregular() || !c->Regras.Conjunto)
        return;
    if (AntesDeAlterar)
        AntesDeAlterar();
    TFRevestimentoIntervalos janela(c->Irregular()->Pontos, *c->Regras.Conjunto, window());
    if (dialogos_.ExibirModal(janela) != QDialog::Accepted)
        return;
    const std::vector<std::string> nomes = janela.Revestimentos();
    const TConjuntoCriterios& conjunto = *c->Regras.Conjunto;
    // An interval given a lining takes its n and band; the results go stale only when an n changed.
    bool novoN = false;
    const std::vector<TPontoSecao>& pontos = c->Irregular()->Pontos;
    for (std::size_t k = 1; k < pontos.size() && k < nomes.size(); ++k)
        if (const TRevestimento* r = conjunto.Revestimento(nomes[k]))
            novoN = novoN || r->n != pontos[k].Rug;
    projeto_.Alterar(
        c->Id(), "Revestimento dos intervalos",
        [&](TCalculo& calculo) {
            std::vector<TPontoSecao>& p = calculo.Irregular()->Pontos;
            for (std::size_t k = 1; k < p.size() && k < nomes.size(); ++k) {
                p[k].Revestimento = nomes[k];
                if (const TRevestimento* r = conjunto.Revestimento(nomes[k])) {
                    p[k].Rug = r->n;
                    p[k].DefinirFaixa(r->Faixa());
                }
            }
        },
        novoN);
    if (DepoisDeAlterar)
        DepoisDeAlterar();
    Atualizar();
}

} // namespace sulvo
