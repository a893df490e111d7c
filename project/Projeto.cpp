#include "project/Projeto.h"

#include "engine/Descricao.h"
#include "engine/IrregularSecao.h"
#include "engine/Plausibilidade.h"
#include "engine/uRetangular.h"
#include "engine/uTrapezoidal.h"
#include "engine/uTriangular.h"
#include "engine/ucircular.h"

#include <algorithm>
#include <utility>

namespace sulvo {
namespace {

template <class T> std::unique_ptr<TSulvo> Copia(const TSulvo& s) {
    return std::make_unique<T>(static_cast<const T&>(s));
}

// The section's own copy: every type is a value type, copied whole (survey, banks and band included).
std::unique_ptr<TSulvo> CopiarSecao(const TSulvo& s, TipoCalculo tipo) {
    switch (tipo) {
    case TipoCalculo::Triangular:
        return Copia<TSulvoTriangular>(s);
    case TipoCalculo::Trapezoidal:
        return Copia<TSulvoTrapezoidal>(s);
    case TipoCalculo::Retangular:
        return Copia<TSulvoRetangular>(s);
    case TipoCalculo::Circular:
        return Copia<TSulvoCircular>(s);
    case TipoCalculo::Irregular:
        return Copia<TSulvoIrregular>(s);
    }
    return nullptr;
}

} // namespace

bool Iguais(const TCalculo& a, const TCalculo& b) {
    if (a.Tipo() != b.Tipo() || a.Nome != b.Nome || a.Calculado != b.Calculado || a.LarguraSecao != b.LarguraSecao ||
        !(a.Regras == b.Regras))
        return false;
    TSulvo& x = const_cast<TSulvo&>(a.Secao());
    TSulvo& y = const_cast<TSulvo&>(b.Secao());
    for (const TGrupoCampos& grupo : x.Descricao().Grupos)
        for (const TCampoSecao& campo : grupo.Campos) {
            const bool igual = campo.Tipo == TipoValor::Real    ? campo.Real(x) == campo.Real(y)
                               : campo.Tipo == TipoValor::Texto ? campo.Texto(x) == campo.Texto(y)
                                                                : campo.Byte(x) == campo.Byte(y);
            if (!igual)
                return false;
        }
    if (!(x.FaixaN == y.FaixaN) || x.Avisos != y.Avisos)
        return false;
    const TSulvoIrregular* i = a.Irregular();
    const TSulvoIrregular* j = b.Irregular();
    if (!i)
        return true;
    const auto mesmaRestricao = [](const TRestricaoSecao& p, const TRestricaoSecao& q) {
        return p.Tipo == q.Tipo && p.XInicio == q.XInicio && p.XFim == q.XFim && p.Y == q.Y;
    };
    return i->MargemE == j->MargemE && i->MargemD == j->MargemD && i->CotaReferencia == j->CotaReferencia &&
           i->Escavada == j->Escavada && i->Rio == j->Rio && i->Trecho == j->Trecho && i->EstacaoRio == j->EstacaoRio &&
           std::equal(i->Restricoes.begin(), i->Restricoes.end(), j->Restricoes.begin(), j->Restricoes.end(),
                      mesmaRestricao) &&
           i->Pontos.size() == j->Pontos.size() &&
           std::equal(i->Pontos.begin(), i->Pontos.end(), j->Pontos.begin(), [](const auto& p, const auto& q) {
               return p.X == q.X && p.Y == q.Y && p.Rug == q.Rug && p.Faixa() == q.Faixa() &&
                      p.Revestimento == q.Revestimento;
           });
}

namespace {

bool Prismatico(TipoCalculo tipo) {
    return tipo == TipoCalculo::Triangular || tipo == TipoCalculo::Trapezoidal || tipo == TipoCalculo::Retangular;
}

} // namespace

const char* NomeTipoCalculo(TipoCalculo tipo) {
    switch (tipo) {
    case TipoCalculo::Triangular:
        return "Triangular";
    case TipoCalculo::Trapezoidal:
        return "Trapezoidal";
    case TipoCalculo::Retangular:
        return "Retangular";
    case TipoCalculo::Circular:
        return "Circular";
    case TipoCalculo::Irregular:
        return "Irregular";
    }
    return "";
}

std::unique_ptr<TSulvo> NovaSecao(TipoCalculo tipo) {
    switch (tipo) {
    case TipoCalculo::Triangular:
        return std::make_unique<TSulvoTriangular>();
    case TipoCalculo::Trapezoidal:
        return std::make_unique<TSulvoTrapezoidal>();
    case TipoCalculo::Retangular:
        return std::make_unique<TSulvoRetangular>();
    case TipoCalculo::Circular:
        return std::make_unique<TSulvoCircular>();
    case TipoCalculo::Irregular:
        return std::make_unique<TSulvoIrregular>();
    }
    return nullptr;
}

// ---- TCalculo ----

TCalculo::TCalculo(TipoCalculo tipo, std::string nome) : Nome(std::move(nome)), tipo_(tipo), secao_(NovaSecao(tipo)) {}

TCalculo::TCalculo(const TCalculo& outro)
    : Nome(outro.Nome), Calculado(outro.Calculado), LarguraSecao(outro.LarguraSecao), Regras(outro.Regras),
      Curva(outro.Curva), Metodos(outro.Metodos), tipo_(outro.tipo_), secao_(CopiarSecao(*outro.secao_, outro.tipo_)),
      id_(outro.id_) {}

TCalculo& TCalculo::operator=(const TCalculo& outro) {
    if (this != &outro)
        *this = TCalculo(outro);
    return *this;
}

TSulvoIrregular* TCalculo::Irregular() {
    return tipo_ == TipoCalculo::Irregular ? static_cast<TSulvoIrregular*>(secao_.get()) : nullptr;
}

const TSulvoIrregular* TCalculo::Irregular() const {
    return tipo_ == TipoCalculo::Irregular ? static_cast<const TSulvoIrregular*>(secao_.get()) : nullptr;
}

void TCalculo::MudarTipo(TipoCalculo tipo) {
    if (tipo == tipo_)
        return;
    std::unique_ptr<TSulvo> nova = NovaSecao(tipo);
    const TSulvo& velha = *secao_;
    nova->Q = velha.Q;
    nova->H = velha.H;
    nova->I = velha.I;
    nova->n = velha.n;
    nova->FaixaN = velha.FaixaN;
    nova->DefinirPrompt(velha.Prompt());
    if (Prismatico(tipo) && Prismatico(tipo_)) {
        auto& de = static_cast<const TSulvoR&>(velha);
        auto& para = static_cast<TSulvoR&>(*nova);
        para.b = de.b;
        para.z = de.z;
        para.f = de.f;
        para.Comp = de.Comp;
    }
    // An unknown the new type does not list falls back to the discharge.
    if (velha.Incognita <= nova->Descricao().MaximoIncognita())
        nova->Incognita = velha.Incognita;
    secao_ = std::move(nova);
    tipo_ = tipo;
    Calculado = false;
    // The typed width belongs to a surveyed section only; kept on another type it would make an empty
    // calculation look like one with data.
    if (tipo != TipoCalculo::Irregular)
        LarguraSecao = 0;
}

void TCalculo::Invalidar() {
    Calculado = false;
    TSulvo& s = *secao_;
    for (const char* chave : s.Descricao().Resultados) {
        const TCampoSecao* campo = s.Descricao().Campo(chave);
        if (!campo)
            continue;
        if (campo->Tipo == TipoValor::Real)
            campo->Real(s) = 0;
        else if (campo->Tipo == TipoValor::Texto)
            campo->Texto(s).clear();
    }
    // A surveyed section's top width and velocity coefficient are results too, though its list of results leaves
    // them out (the page shows the width among the inputs): stale, they would be reported beside new inputs.
    if (TSulvoIrregular* irregular = Irregular()) {
        irregular->S = 0;
        irregular->Alfa = 1;
        irregular->QAlcancada = 0;
    }
    s.Avisos.clear();
    Curva.clear();
    Metodos = {};
}

bool TCalculo::Vazio() const {
    const TSulvo& s = *secao_;
    for (const char* chave : s.Descricao().Entradas) {
        const TCampoSecao* campo = s.Descricao().Campo(chave);
        if (campo && campo->Tipo == TipoValor::Real && campo->ValorReal(s) != 0)
            return false;
    }
    const TSulvoIrregular* irregular = Irregular();
    return LarguraSecao == 0 && Regras.Vazias() && (!irregular || irregular->Pontos.empty());
}

// ---- THistorico ----

std::size_t THistorico::Passo::Tamanho() const {
    std::size_t pontos = 1;
    for (const auto* lista : {&Antes, &Depois})
        for (const Estado& e : *lista)
            if (e.Calculo && e.Calculo->Irregular())
                pontos += e.Calculo->Irregular()->Pontos.size();
    for (const auto* canais : {&CanaisAntes, &CanaisDepois})
        if (*canais)
            for (const TCanal& c : **canais) {
                pontos += c.Rota.Terreno.size() + c.Rota.Trechos.size();
                for (const TTrecho& t : c.Rota.Trechos)
                    pontos += t.Secao.Pontos.size();
            }
    return pontos;
}

void THistorico::Registrar(Passo passo) {
    // A new step after undoing drops the steps that were undone; a saved state among them is gone.
    if (limpo_ > static_cast<std::ptrdiff_t>(posicao_))
        limpo_ = -1;
    passos_.erase(passos_.begin() + static_cast<std::ptrdiff_t>(posicao_), passos_.end());
    passos_.push_back(std::move(passo));
    posicao_ = passos_.size();
    std::size_t total = 0;
    for (const Passo& p : passos_)
        total += p.Tamanho();
    // The oldest steps go first when the history grows beyond its bounds; the last step always stays.
    std::size_t descartar = 0;
    while (passos_.size() - descartar > 1 && (passos_.size() - descartar > kMaxPassos || total > kMaxPontos)) {
        total -= passos_[descartar].Tamanho();
        ++descartar;
    }
    if (descartar > 0) {
        passos_.erase(passos_.begin(), passos_.begin() + static_cast<std::ptrdiff_t>(descartar));
        posicao_ -= descartar;
        limpo_ =
            limpo_ >= static_cast<std::ptrdiff_t>(descartar) ? limpo_ - static_cast<std::ptrdiff_t>(descartar) : -1;
    }
}

bool THistorico::Conhece(std::uint64_t id) const {
    for (const Passo& p : passos_)
        for (const auto* lista : {&p.Antes, &p.Depois})
            for (const Estado& e : *lista)
                if (e.Id == id)
                    return true;
    return false;
}

void THistorico::Limpar() {
    passos_.clear();
    posicao_ = 0;
    limpo_ = 0;
}

// ---- TProjeto ----

TProjeto::TProjeto() = default;

int TProjeto::Indice(std::uint64_t id) const {
    for (std::size_t i = 0; i < calculos_.size(); ++i)
        if (calculos_[i].Id() == id)
            return static_cast<int>(i);
    return -1;
}

const TCalculo* TProjeto::PorId(std::uint64_t id) const {
    const int i = Indice(id);
    return i < 0 ? nullptr : &calculos_[static_cast<std::size_t>(i)];
}

TCalculo* TProjeto::Editavel(std::uint64_t id) {
    const int i = Indice(id);
    return i < 0 ? nullptr : &calculos_[static_cast<std::size_t>(i)];
}

void TProjeto::PrepararSecoes(IPrompt& prompt, char separador) {
    for (TCalculo& c : calculos_) {
        c.Secao().DefinirPrompt(prompt);
        c.Secao().DefinirSeparadorDecimal(separador);
    }
}

void TProjeto::RecalcularSemPerguntas(char separador) {
    for (TCalculo& c : calculos_)
        sulvo::RecalcularSemPerguntas(c, separador);
}

void TProjeto::AlterarSemHistorico(std::uint64_t id, const std::function<void(TCalculo&)>& trabalho) {
    if (TCalculo* c = Editavel(id))
        trabalho(*c);
}

int TProjeto::Primeiro(TipoCalculo tipo) const {
    for (std::size_t i = 0; i < calculos_.size(); ++i)
        if (calculos_[i].Tipo() == tipo)
            return static_cast<int>(i);
    return -1;
}

int TProjeto::PrimeiroRegular() const {
    for (std::size_t i = 0; i < calculos_.size(); ++i)
        if (Regular(calculos_[i].Tipo()))
            return static_cast<int>(i);
    return -1;
}

const TCalculo* TProjeto::Atual() const {
    const int i = Indice(atual_);
    return i < 0 ? nullptr : &calculos_[static_cast<std::size_t>(i)];
}

void TProjeto::Selecionar(std::uint64_t id) {
    if (const TCalculo* c = PorId(id)) {
        atual_ = id;
        ultimoDoTipo_[static_cast<int>(c->Tipo())] = id;
    }
}

int TProjeto::UltimoDoTipo(TipoCalculo tipo) const {
    if (const TCalculo* atual = Atual(); atual && atual->Tipo() == tipo)
        return Indice(atual->Id());
    const int ultimo = Indice(ultimoDoTipo_[static_cast<int>(tipo)]);
    if (ultimo >= 0 && calculos_[static_cast<std::size_t>(ultimo)].Tipo() == tipo)
        return ultimo;
    return Primeiro(tipo);
}

THistorico::Estado TProjeto::Retrato(std::uint64_t id) const {
    const int i = Indice(id);
    if (i < 0)
        return {id, std::nullopt, -1};
    return {id, calculos_[static_cast<std::size_t>(i)], i};
}

void TProjeto::Aplicar(const std::vector<THistorico::Estado>& estados) {
    // Removals first, then insertions and replacements in the order of their places, so every place is that of
    // the list the state describes.
    for (const THistorico::Estado& e : estados)
        if (!e.Calculo) {
            const int i = Indice(e.Id);
            if (i >= 0)
                calculos_.erase(calculos_.begin() + i);
        }
    std::vector<const THistorico::Estado*> presentes;
    for (const THistorico::Estado& e : estados)
        if (e.Calculo)
            presentes.push_back(&e);
    std::sort(presentes.begin(), presentes.end(), [](auto* a, auto* b) { return a->Posicao < b->Posicao; });
    for (const THistorico::Estado* e : presentes) {
        const int i = Indice(e->Id);
        if (i >= 0)
            calculos_.erase(calculos_.begin() + i);
        const auto posicao = std::clamp<std::ptrdiff_t>(e->Posicao, 0, static_cast<std::ptrdiff_t>(calculos_.size()));
        calculos_.insert(calculos_.begin() + posicao, *e->Calculo);
    }
}

void TProjeto::Registrar(THistorico::Passo passo) {
    historico_.Registrar(std::move(passo));
    if (AoMudarEstado)
        AoMudarEstado();
}

void TProjeto::Alterar(std::uint64_t id, std::string texto, const std::function<void(TCalculo&)>& edicao,
                       bool invalida) {
    TCalculo* c = Editavel(id);
    if (!c)
        return;
    THistorico::Passo passo;
    passo.Texto = std::move(texto);
    passo.Antes.push_back(Retrato(id));
    passo.AtualAntes = atual_;
    edicao(*c);
    if (invalida)
        c->Invalidar();
    // An edit that changed nothing (a calculation that found the same results) is no step.
    if (Iguais(*passo.Antes.front().Calculo, *c))
        return;
    passo.Depois.push_back(Retrato(id));
    Selecionar(id);
    passo.AtualDepois = id;
    Registrar(std::move(passo));
    if (AoAlterar)
        AoAlterar(id);
}

void TProjeto::AlterarIdentificacao(const TIDProjeto& novo) {
    THistorico::Passo passo;
    passo.Texto = "Alterar Identificação do Projeto";
    passo.IDAntes = ID;
    passo.IDDepois = novo;
    passo.AtualAntes = passo.AtualDepois = atual_;
    ID = novo;
    Registrar(std::move(passo));
    if (AoAlterar)
        AoAlterar(0);
}

std::string TProjeto::NomeNovo(TipoCalculo tipo) const {
    const std::string base = NomeTipoCalculo(tipo);
    for (int k = 1;; ++k) {
        std::string nome = base + " " + std::to_string(k);
        if (std::none_of(calculos_.begin(), calculos_.end(), [&](const TCalculo& c) { return c.Nome == nome; }))
            return nome;
    }
}

std::uint64_t TProjeto::Carregar(TCalculo calculo) {
    calculo.id_ = NovoId();
    const std::uint64_t id = calculo.id_;
    calculos_.push_back(std::move(calculo));
    if (!atual_)
        Selecionar(id);
    return id;
}

void TProjeto::Descartar(std::uint64_t id) {
    const int i = Indice(id);
    if (i < 0 || historico_.Conhece(id))
        return;
    calculos_.erase(calculos_.begin() + i);
    if (atual_ == id)
        atual_ = calculos_.empty() ? 0 : calculos_.front().Id();
}

std::uint64_t TProjeto::Adicionar(TipoCalculo tipo, std::string nome, int posicao) {
    TCalculo novo(tipo, nome.empty() ? NomeNovo(tipo) : std::move(nome));
    if (const TCalculo* atual = Atual())
        novo.Secao().DefinirPrompt(atual->Secao().Prompt());
    return Adicionar(std::move(novo), posicao);
}

std::uint64_t TProjeto::Adicionar(TCalculo novo, int posicao, std::string texto) {
    novo.id_ = NovoId();
    if (posicao < 0 || posicao > static_cast<int>(calculos_.size()))
        posicao = static_cast<int>(calculos_.size());
    THistorico::Passo passo;
    passo.Texto = std::move(texto);
    passo.Antes.push_back({novo.Id(), std::nullopt, -1});
    passo.Depois.push_back({novo.Id(), novo, posicao});
    passo.AtualAntes = atual_;
    passo.AtualDepois = novo.Id();
    calculos_.insert(calculos_.begin() + posicao, std::move(novo));
    const std::uint64_t id = passo.AtualDepois;
    Selecionar(id);
    Registrar(std::move(passo));
    if (AoAlterar)
        AoAlterar(id);
    return id;
}

std::uint64_t TProjeto::Duplicar(std::uint64_t id) {
    const int i = Indice(id);
    if (i < 0)
        return 0;
    TCalculo copia = calculos_[static_cast<std::size_t>(i)];
    copia.id_ = NovoId();
    copia.Nome = calculos_[static_cast<std::size_t>(i)].Nome + " (cópia)";
    THistorico::Passo passo;
    passo.Texto = "Duplicar cálculo";
    passo.Antes.push_back({copia.Id(), std::nullopt, -1});
    passo.Depois.push_back({copia.Id(), copia, i + 1});
    passo.AtualAntes = atual_;
    passo.AtualDepois = copia.Id();
    const std::uint64_t novo = copia.Id();
    calculos_.insert(calculos_.begin() + i + 1, std::move(copia));
    Selecionar(novo);
    Registrar(std::move(passo));
    if (AoAlterar)
        AoAlterar(novo);
    return novo;
}

void TProjeto::Renomear(std::uint64_t id, std::string nome) {
    const TCalculo* c = PorId(id);
    if (!c || c->Nome == nome)
        return;
    Alterar(
        id, "Renomear cálculo", [&](TCalculo& calculo) { calculo.Nome = std::move(nome); }, false);
}

void TProjeto::Remover(std::uint64_t id) {
    const int i = Indice(id);
    if (i < 0)
        return;
    THistorico::Passo passo;
    passo.Texto = "Excluir cálculo";
    passo.Antes.push_back(Retrato(id));
    passo.Depois.push_back({id, std::nullopt, -1});
    passo.AtualAntes = atual_;
    calculos_.erase(calculos_.begin() + i);
    if (atual_ == id) {
        atual_ = 0;
        if (!calculos_.empty())
            Selecionar(
                calculos_[static_cast<std::size_t>(std::min<int>(i, static_cast<int>(calculos_.size()) - 1))].Id());
    }
    passo.AtualDepois = atual_;
    Registrar(std::move(passo));
    if (AoAlterar)
        AoAlterar(atual_);
}

void TProjeto::Mover(std::uint64_t id, int posicao) {
    const int i = Indice(id);
    if (i < 0 || posicao < 0 || posicao >= static_cast<int>(calculos_.size()) || posicao == i)
        return;
    THistorico::Passo passo;
    passo.Texto = "Mover cálculo";
    passo.Antes.push_back(Retrato(id));
    TCalculo c = std::move(calculos_[static_cast<std::size_t>(i)]);
    calculos_.erase(calculos_.begin() + i);
    calculos_.insert(calculos_.begin() + posicao, std::move(c));
    passo.Depois.push_back(Retrato(id));
    passo.AtualAntes = passo.AtualDepois = atual_;
    Registrar(std::move(passo));
    if (AoAlterar)
        AoAlterar(id);
}

void TProjeto::MudarTipo(std::uint64_t id, TipoCalculo tipo) {
    const TCalculo* c = PorId(id);
    if (!c || c->Tipo() == tipo)
        return;
    Alterar(id, std::string("Mudar tipo para ") + NomeTipoCalculo(tipo),
            [&](TCalculo& calculo) { calculo.MudarTipo(tipo); });
    ultimoDoTipo_[static_cast<int>(tipo)] = id;
}

std::string TProjeto::TextoDesfazer() const {
    const THistorico::Passo* p = historico_.ProximoDesfazer();
    return p ? p->Texto : std::string();
}

std::string TProjeto::TextoRefazer() const {
    const THistorico::Passo* p = historico_.ProximoRefazer();
    return p ? p->Texto : std::string();
}

void TProjeto::Desfazer() {
    if (!historico_.PodeDesfazer())
        return;
    const THistorico::Passo& passo = historico_.Recuar();
    Aplicar(passo.Antes);
    AplicarCanais(passo.CanaisAntes);
    if (passo.IDAntes)
        ID = *passo.IDAntes;
    atual_ = Indice(passo.AtualAntes) >= 0 ? passo.AtualAntes : (calculos_.empty() ? 0 : calculos_.front().Id());
    if (AoMudarEstado)
        AoMudarEstado();
    if (AoAlterar)
        AoAlterar(passo.Antes.empty() ? 0 : passo.Antes.front().Id);
}

void TProjeto::Refazer() {
    if (!historico_.PodeRefazer())
        return;
    const THistorico::Passo& passo = historico_.Avancar();
    Aplicar(passo.Depois);
    AplicarCanais(passo.CanaisDepois);
    if (passo.IDDepois)
        ID = *passo.IDDepois;
    atual_ = Indice(passo.AtualDepois) >= 0 ? passo.AtualDepois : (calculos_.empty() ? 0 : calculos_.front().Id());
    if (AoMudarEstado)
        AoMudarEstado();
    if (AoAlterar)
        AoAlterar(passo.Depois.empty() ? 0 : passo.Depois.front().Id);
}

void TProjeto::MarcarSalvo() {
    historico_.MarcarLimpo();
    if (AoMudarEstado)
        AoMudarEstado();
}

void TProjeto::MarcarNaoSalvo() {
    historico_.MarcarSujo();
    if (AoMudarEstado)
        AoMudarEstado();
}

bool Resolver(TCalculo& c, IPrompt& prompt, char separador) {
    TCalculo tentativa = c;
    TSulvo& s = tentativa.Secao();
    s.DefinirPrompt(prompt);
    // The surveyed section quotes its points in its messages with a separator of its own.
    if (TSulvoIrregular* irregular = tentativa.Irregular())
        irregular->DefinirSeparadorDecimal(separador);
    // A surveyed section's results are stored when it holds water, whatever note the solver ended with.
    const bool resolveu = s.Calcular();
    const bool calculou = tentativa.Irregular() ? s.A > 0 : resolveu;
    s.DefinirPrompt(c.Secao().Prompt());
    if (!calculou)
        return false;
    // Values outside their usual range (n = 15 for 0,015) are calculated, and said beside the results.
    std::vector<std::string>& avisos = tentativa.Irregular() ? tentativa.Irregular()->Avisos : s.Avisos;
    for (std::string& aviso : AvisosPlausibilidade(s, separador))
        avisos.push_back(std::move(aviso));
    tentativa.Calculado = true;
    tentativa.Curva.clear();
    tentativa.Metodos = {};
    if (TSulvoIrregular* irregular = tentativa.Irregular()) {
        // A problem solved for a single coefficient may have no interval roughness at all: its curves then show the
        // section with the solved coefficient on every interval.
        std::optional<double> unica;
        if (irregular->ComIncognita(IncognitaIrregular::Rugosidade) && PrimeiraRugosidadeInvalida(irregular->Pontos) &&
            irregular->n > 0)
            unica = irregular->n;
        tentativa.Curva = CalcularCurvasVazao(*irregular, irregular->I, unica);
        // On a copy: the comparison recomputes the section's working values.
        TSulvoIrregular copia = *irregular;
        tentativa.Metodos = CompararMetodos(copia, copia.H, copia.I, separador);
    }
    c = std::move(tentativa);
    return true;
}

bool TProjeto::Calcular(std::uint64_t id, IPrompt& prompt, char separador) {
    const TCalculo* c = PorId(id);
    if (!c)
        return false;
    TCalculo resolvido = *c;
    const bool calculou = Resolver(resolvido, prompt, separador);
    if (!calculou && !c->Calculado)
        return false;
    Alterar(
        id, "Calcular",
        [&](TCalculo& calculo) {
            if (calculou)
                calculo = std::move(resolvido);
            else
                calculo.Invalidar();
        },
        false);
    return calculou;
}

void RecalcularSemPerguntas(TCalculo& c, char separador) {
    if (c.Calculado)
        Resolver(c, c.Secao().Prompt(), separador);
}

void TProjeto::Zerar(char separadorData) {
    ID.Zerar(separadorData);
    IndIncognita = 0;
    calculos_.clear();
    atual_ = 0;
    std::fill(std::begin(ultimoDoTipo_), std::end(ultimoDoTipo_), 0);
    RegularGuardada.reset();
    IrregularGuardada.reset();
    canais_.clear();
    historico_.Limpar();
    if (AoMudarEstado)
        AoMudarEstado();
}

} // namespace sulvo

namespace sulvo {

std::string NomeIncognita(const TCalculo& c) {
    const TDescricaoSecao& d = c.Secao().Descricao();
    const int k = c.Secao().Incognita;
    return k <= d.MaximoIncognita() ? std::string(d.Incognitas[static_cast<std::size_t>(k)].Nome) : std::string();
}

std::string NomeMetodologiaDe(const TCalculo& c) {
    const TSulvoIrregular* s = c.Irregular();
    return s && s->Metodologia < kMetodologias
               ? std::string(NomeMetodologia(static_cast<MetodologiaIrregular>(s->Metodologia)))
               : std::string();
}

std::optional<TVerificacao> VerificacaoDe(const TCalculo& c) {
    if (!c.Calculado || !c.Regras.Conjunto)
        return std::nullopt;
    std::vector<std::string> revestimentos;
    if (const TSulvoIrregular* s = c.Irregular()) {
        revestimentos.reserve(s->Pontos.size());
        for (const TPontoSecao& p : s->Pontos)
            revestimentos.push_back(RevestimentoEmVigor(p, *c.Regras.Conjunto));
    }
    return Verificar(c.Secao(), *c.Regras.Conjunto, c.Regras.Revestimento, revestimentos);
}

} // namespace sulvo
