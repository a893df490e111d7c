#pragma once

#include "criterios/Criterios.h"
#include "criterios/Verificacao.h"
#include "engine/ComparacaoMetodos.h"
#include "engine/uIrregular.h"
#include "engine/uSulvo.h"
#include "project/Canal.h"
#include "project/IdentProjeto.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The open project as one document: its identification, an ordered list of calculations, the current one,
// the history of every edit and, from the history, whether it has unsaved changes. The window, sulvo-calc,
// the benchmarks and the tests each hold one; nothing else declares the set of sections of a project.
namespace sulvo {

// The section family of a calculation. The four regular values are the regular types' numbers everywhere else
// (the file's "IndSulvoReg", the page's type list).
enum class TipoCalculo : std::uint8_t { Triangular = 0, Trapezoidal = 1, Retangular = 2, Circular = 3, Irregular = 4 };
inline constexpr int kTiposCalculo = 5;

// "Triangular", "Trapezoidal", "Retangular", "Circular", "Irregular": as the list of calculations and the
// project report name the types.
const char* NomeTipoCalculo(TipoCalculo tipo);
inline bool Regular(TipoCalculo tipo) {
    return tipo != TipoCalculo::Irregular;
}

// A new section of the type, every field zero.
std::unique_ptr<TSulvo> NovaSecao(TipoCalculo tipo);

// The design rules a calculation is checked against: a copy of the criteria set's values as they were used (so
// a project reopened elsewhere, or after the set's file changed, is checked the same way) and the section's
// lining, which gives the velocity limits and, when picked, the n. The irregular section's intervals name their
// own lining on their points (TPontoSecao::Revestimento).
struct TRegrasCalculo {
    std::optional<TConjuntoCriterios> Conjunto;
    std::string Revestimento; // the lining's name in the set; empty without one

    bool Vazias() const { return !Conjunto && Revestimento.empty(); }
    bool operator==(const TRegrasCalculo&) const = default;
};

// One named problem of the project: a section of any type with its inputs, unknown, method, bank stations,
// band of n and last results.
class TCalculo {
public:
    TCalculo(TipoCalculo tipo, std::string nome);
    TCalculo(const TCalculo& outro);
    TCalculo& operator=(const TCalculo& outro);
    TCalculo(TCalculo&&) noexcept = default;
    TCalculo& operator=(TCalculo&&) noexcept = default;
    ~TCalculo() = default;

    std::string Nome;
    // True while the results held by the section were computed from its present inputs: only then are they
    // shown, reported and saved as results.
    bool Calculado = false;
    // Irregular sections: the width typed for the section (the right bank's X), m. The engine's S is the
    // water's top width, a result; the two are distinct fields.
    double LarguraSecao = 0;
    TRegrasCalculo Regras;
    // A surveyed section's results beyond its own fields, held while Calculado: the discharge–depth curve of both
    // methods at the calculation's slope, and every method's discharge at the depth found. Pages, exports and
    // reports read them here.
    std::vector<TPontoCurva> Curva;
    TComparacaoMetodos Metodos;

    std::uint64_t Id() const { return id_; }
    TipoCalculo Tipo() const { return tipo_; }
    TSulvo& Secao() { return *secao_; }
    const TSulvo& Secao() const { return *secao_; }
    TSulvoIrregular* Irregular();
    const TSulvoIrregular* Irregular() const;

    // The section becomes one of type `tipo`. The quantities every type shares (Q, H, I, n and, between
    // prismatic types, b, z, f and Comp) stay; the results go.
    void MudarTipo(TipoCalculo tipo);
    // The results are no longer those of the inputs: they are cleared from the section.
    void Invalidar();
    // Whether every input is zero and the survey empty: a calculation of nothing.
    bool Vazio() const;

private:
    friend class TProjeto;
    TipoCalculo tipo_;
    std::unique_ptr<TSulvo> secao_;
    std::uint64_t id_ = 0;
};

// The history of a document: every change is one step holding the calculations it touched (and the
// identification) as they were before and after. Undoing a step puts the "before" back, whatever page or
// calculation the window shows; the saved state is a position in the history.
class THistorico {
public:
    struct Estado {
        std::uint64_t Id = 0;
        std::optional<TCalculo> Calculo; // empty: the calculation does not exist in this state
        int Posicao = -1;                // its place in the list
    };
    struct Passo {
        std::string Texto; // "Alterar Vazão", "Calcular", ... as the Edit menu names the step
        std::vector<Estado> Antes, Depois;
        std::optional<TIDProjeto> IDAntes, IDDepois;
        std::uint64_t AtualAntes = 0, AtualDepois = 0;
        // The canals, when the step changed them: the whole list before and after.
        std::optional<TListaCanais> CanaisAntes, CanaisDepois;
        std::size_t Tamanho() const; // points held, the measure of the step's memory
    };

    void Registrar(Passo passo);
    bool PodeDesfazer() const { return posicao_ > 0; }
    bool PodeRefazer() const { return posicao_ < passos_.size(); }
    const Passo* ProximoDesfazer() const { return PodeDesfazer() ? &passos_[posicao_ - 1] : nullptr; }
    const Passo* ProximoRefazer() const { return PodeRefazer() ? &passos_[posicao_] : nullptr; }
    const Passo& Recuar() { return passos_[--posicao_]; }
    const Passo& Avancar() { return passos_[posicao_++]; }
    // The saved state is here now; the document is unchanged while the history stands at it.
    void MarcarLimpo() { limpo_ = static_cast<std::ptrdiff_t>(posicao_); }
    void MarcarSujo() { limpo_ = -1; }
    bool Limpo() const { return limpo_ == static_cast<std::ptrdiff_t>(posicao_); }
    void Limpar();
    std::size_t Passos() const { return passos_.size(); }
    // Whether a step holds a state of the calculation.
    bool Conhece(std::uint64_t id) const;

    // Steps beyond this many, or holding more survey points than kMaxPontos altogether, drop the oldest.
    static constexpr std::size_t kMaxPassos = 200;
    static constexpr std::size_t kMaxPontos = 4'000'000;

private:
    std::vector<Passo> passos_;
    std::size_t posicao_ = 0;
    std::ptrdiff_t limpo_ = 0; // -1: the saved state has left the history
};

class TProjeto {
public:
    TProjeto();

    TIDProjeto ID;
    // The position last chosen in either list of unknowns, as the file's head keeps it.
    std::uint8_t IndIncognita = 0;

    const std::vector<TCalculo>& Calculos() const { return calculos_; }
    std::size_t Tamanho() const { return calculos_.size(); }
    // Read only: a calculation changes by the edits below, each one step of the history.
    const TCalculo& Calculo(std::size_t i) const { return calculos_[i]; }
    // -1 when no calculation has that id.
    int Indice(std::uint64_t id) const;
    const TCalculo* PorId(std::uint64_t id) const;
    // The first calculation of the type (or of a regular type when `qualquerRegular`), -1 for none.
    int Primeiro(TipoCalculo tipo) const;
    int PrimeiroRegular() const;

    // The calculation the window shows; null in a project without calculations.
    const TCalculo* Atual() const;
    std::uint64_t IdAtual() const { return atual_; }
    // Showing another calculation is not an edit.
    void Selecionar(std::uint64_t id);
    // The calculation of the type the user worked on last (the current one when it is of that type), or -1.
    int UltimoDoTipo(TipoCalculo tipo) const;

    // ---- Edits: each one step of the history ----
    // `edicao` changes the calculation; `invalida` marks its results as no longer its inputs'.
    void Alterar(std::uint64_t id, std::string texto, const std::function<void(TCalculo&)>& edicao,
                 bool invalida = true);
    void AlterarIdentificacao(const TIDProjeto& novo);
    // "Calcular": the calculation solved from its inputs (Resolver, the engine asking through `prompt`), its
    // results stored on it as one step. A refused calculation keeps no result beside the inputs: the results it
    // held go, as a step, and none is a step when it held none. True when results were stored.
    bool Calcular(std::uint64_t id, IPrompt& prompt, char separador = ',');
    std::uint64_t Adicionar(TipoCalculo tipo, std::string nome = {}, int posicao = -1);
    // A calculation made elsewhere (a sized section), added as one step under `texto`.
    std::uint64_t Adicionar(TCalculo calculo, int posicao = -1, std::string texto = "Novo cálculo");
    std::uint64_t Duplicar(std::uint64_t id);
    void Renomear(std::uint64_t id, std::string nome);
    void Remover(std::uint64_t id);
    void Mover(std::uint64_t id, int posicao);
    void MudarTipo(std::uint64_t id, TipoCalculo tipo);
    // A name no calculation has yet: "Trapezoidal 2" after "Trapezoidal 1".
    std::string NomeNovo(TipoCalculo tipo) const;

    // ---- Changes that are no edit of the user's: no step ----
    // The engine of every section asks through `prompt` and writes numbers with `separador` (the window's boxes, a
    // silent prompt): how the sections speak, not what they hold.
    void PrepararSecoes(IPrompt& prompt, char separador);
    // Every calculation saved with results calculated again from its inputs, as RecalcularSemPerguntas does one: what
    // a project read from a file needs before it is shown. The inputs are the same: no step.
    void RecalcularSemPerguntas(char separador = ',');
    // A calculation worked on where no history is kept (sulvo-calc over a project read from a file, a file being
    // read): `trabalho` changes it with no step. The window never calls it.
    void AlterarSemHistorico(std::uint64_t id, const std::function<void(TCalculo&)>& trabalho);

    // Adds a calculation without a step: what a project read from a file, or a new project, starts with.
    std::uint64_t Carregar(TCalculo calculo);
    // Takes back, without a step, a calculation added so; one the history knows of is kept.
    void Descartar(std::uint64_t id);

    // ---- History ----
    bool PodeDesfazer() const { return historico_.PodeDesfazer(); }
    bool PodeRefazer() const { return historico_.PodeRefazer(); }
    std::string TextoDesfazer() const;
    std::string TextoRefazer() const;
    void Desfazer();
    void Refazer();
    bool Alterado() const { return !historico_.Limpo(); }
    void MarcarSalvo();
    // The document differs from every file: a project restored from a recovery copy.
    void MarcarNaoSalvo();
    const THistorico& Historico() const { return historico_; }

    // Back to an empty project: no calculations, an empty history (new, open and close).
    void Zerar(char separadorData = '/');

    // ---- Canals: routes beside the calculations (project/ProjetoCanal.cpp) ----
    const TListaCanais& Canais() const { return canais_; }
    // The canal of that name, or numbered so from 1 ("2"); -1 for none.
    int IndiceCanal(const std::string& nomeOuNumero) const;
    // A name no canal has yet: "Canal 2" after "Canal 1".
    std::string NomeNovoCanal() const;
    // Each one step of the history; an edit that changes nothing is none.
    std::size_t AdicionarCanal(TCanal canal, std::string texto = "Novo canal");
    void AlterarCanal(std::size_t i, std::string texto, const std::function<void(TCanal&)>& edicao);
    void RemoverCanal(std::size_t i);
    // A canal read from a file: no step.
    void CarregarCanal(TCanal canal);
    // Called after a change of the canals (an edit, an undo or redo of one), so the canal page shows it.
    std::function<void()> AoAlterarCanais;

    // Called after every change of the document (an edit, an undo, a redo) with the calculation it touched,
    // 0 for the identification or the list alone, so the window shows it.
    std::function<void(std::uint64_t id)> AoAlterar;
    // Called whenever the modified state may have changed.
    std::function<void()> AoMudarEstado;

    // A regular or irregular family of an original-format file that held nothing (every input zero, no points):
    // not a calculation of the list, kept as read so that a save writes it back unchanged.
    std::optional<TCalculo> RegularGuardada;
    std::optional<TCalculo> IrregularGuardada;

private:
    TCalculo* Editavel(std::uint64_t id);
    THistorico::Estado Retrato(std::uint64_t id) const;
    void Aplicar(const std::vector<THistorico::Estado>& estados);
    void Registrar(THistorico::Passo passo);
    void RegistrarCanais(std::string texto, TListaCanais antes);
    void AplicarCanais(const std::optional<TListaCanais>& canais);
    std::uint64_t NovoId() { return ++ultimoId_; }

    std::vector<TCalculo> calculos_;
    std::uint64_t atual_ = 0;
    std::uint64_t ultimoId_ = 0;
    // Per type, the calculation last shown, so the type menu goes back to it.
    std::uint64_t ultimoDoTipo_[kTiposCalculo] = {};
    THistorico historico_;
    TListaCanais canais_;
};

// Whether two states of a calculation are the same to the user (inputs, results, name): a step between them would
// change nothing.
bool Iguais(const TCalculo& a, const TCalculo& b);

// Solves the calculation's unknown from its inputs, the engine asking through `prompt` (the section's own prompt is
// kept): the one calculation behind the pages, sulvo-calc, sizing and reopening. On success the section holds its
// results beside the inputs as given, the calculation is Calculado and a surveyed section holds its curve and its
// methods side by side (their notes with `separador`). A refused calculation changes nothing. No step of the
// history: TProjeto::Calcular is the edit. True when results were stored.
bool Resolver(TCalculo& calculo, IPrompt& prompt, char separador = ',');

// A calculation saved with results, calculated again from its inputs with the section's prompt (the caller silences
// it): the charts, the methods table and the report need more than the stored results. One that fails keeps what was
// saved. No step of the history: the inputs are the same.
void RecalcularSemPerguntas(TCalculo& calculo, char separador = ',');

// The unknown and, for a surveyed section, the method as the pages' lists and the reports name them; empty for one
// the section does not have.
std::string NomeIncognita(const TCalculo& c);
std::string NomeMetodologiaDe(const TCalculo& c);

// The check of the calculation against its design rules: only while its results are those of its inputs and it
// names a criteria set.
std::optional<TVerificacao> VerificacaoDe(const TCalculo& c);

} // namespace sulvo
