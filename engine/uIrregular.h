#pragma once

#include "engine/PontoSecao.h"
#include "engine/Restricoes.h"
#include "engine/uSulvo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sulvo {

// The unknowns of the section; the values are the project file's "Incognita".
enum class IncognitaIrregular : std::uint8_t { Vazao, Profundidade, Declividade, Rugosidade };

// The methods of calculation; the values are the project file's "Metodologia", the names (the page's list, the
// report, sulvo-calc, the curve's legend and its table) are the description's NomeMetodologia.
enum class MetodologiaIrregular : std::uint8_t {
    Convencional, // one flow area with the Horton–Einstein composite n
    Divisao,      // vertical slices at every surveyed point
    Subdivisao,   // elements cut at the changes of n, the main channel between the bank stations as one
};

// Why an evaluation produced no result.
enum class TFalhaAvaliacao : std::uint8_t {
    Nenhuma,
    SecaoAberta,        // the water reaches the first or the last point: no bank closes the section
    RugosidadeInvalida, // a wetted interval has no coefficient greater than 0
};

// The four values one evaluation at a trial depth reports.
struct TAvaliacao {
    double A = 0; // wetted area, m²
    double P = 0; // wetted perimeter, m
    double S = 0; // water-surface width, m
    double Q = 0; // discharge, m³/s
    TFalhaAvaliacao Falha = TFalhaAvaliacao::Nenhuma;
};

// One sample of the discharge–depth chart: the discharge of both methods at one normal depth.
struct TPontoCurva {
    double h = 0;             // normal depth above the lowest point, m
    double QDivisao = 0;      // divided-section method, m³/s
    double QConvencional = 0; // conventional method, m³/s
    double QSubdivisao = 0;   // subdivision at the roughness changes and banks, m³/s
};

// A surveyed natural or compound section with the inputs and results of one uniform-flow problem. Of the
// common fields, H is the normal depth above the lowest point, n the single roughness (a result of the
// roughness unknown only), S is the total width before a calculation and the water-surface width after it. The
// ground line is the whole survey: interior points (levees, islands, high overbanks) may stand above its lower end,
// which is at Y = 0, and one water level stands across it wherever the ground is below it. Water above an end
// stands against a vertical wall there (ComParedes), with a warning. Yc = -1 only when no critical depth was found.
class TSulvoIrregular : public TSulvo {
public:
    double Comp = 0;              // channel length, m
    double Vol_Terra = 0;         // earthwork volume, m³
    std::uint8_t Metodologia = 0; // a MetodologiaIrregular, kept as the file's byte (it may hold any value)
    std::vector<TPontoSecao> Pontos;
    double YMinimo = 0; // lowest Y among Pontos; -YMinimo is the full depth
    // Bank stations, X in m: the main channel lies between them, the overbanks outside. Unset: the two ends.
    std::optional<double> MargemE;
    std::optional<double> MargemD;
    // The bank stations in use: the given ones, or the two ends (0 without points).
    double MargemEsquerdaEfetiva() const { return MargemE.value_or(Pontos.empty() ? 0 : Pontos.front().X); }
    double MargemDireitaEfetiva() const { return MargemD.value_or(Pontos.empty() ? 0 : Pontos.back().X); }
    // Elevation of Y = 0 (the lower bank) when the survey came with elevations, m; the results then give the
    // water-surface elevations too. Unset: depths only.
    std::optional<double> CotaReferencia;
    double Alfa = 1; // velocity coefficient of the last calculation (1 unless subdivided)
    // The discharge the last calculation reached, m³/s: the one computed for the discharge unknown, otherwise the
    // one the search for the unknown stopped at (within its tolerance of Q). A result: Q stays as given.
    double QAlcancada = 0;
    // Whether the section is dug (a canal cut to this ground line), so that the wetted area times the length is an
    // earthwork volume. A natural watercourse moves no earth: a new section is not dug until the user says so.
    bool Escavada = false;
    // Levees, ineffective flow areas and blocked obstructions of a river model, applied at every water level.
    std::vector<TRestricaoSecao> Restricoes;
    // Where the section came from in a river model: river, reach and river station as the model names them; empty
    // for a section drawn here.
    std::string Rio, Trecho, EstacaoRio;

    void Zerar();

    // Solves the unknown and completes the results; true when results were stored (A > 0).
    // A section that cannot be calculated (no points, banks below the top, points out of order, a wetted
    // interval without roughness) is reported through the prompt and leaves A = 0.
    bool Calcular() override;
    const TDescricaoSecao& Descricao() const override;
    std::unique_ptr<TSulvo> Copia() const override { return std::make_unique<TSulvoIrregular>(*this); }
    // Every interval whose n came from a table takes that end of its band; the others keep their n.
    bool UsarExtremoFaixa(TExtremoFaixa extremo) override;
    // The water's depth and surface width, with the freeboard up to the lower end of the section: that end is
    // where the water leaves first.
    TTopoCanal Topo() const override;

    // The solvers behind Calcular, one per unknown; YMinimo must be current. True when results were stored.
    bool CalcularVazao(double profundidade, double declividade, double comprimento);
    bool CalcularProfundidade(double vazao, double declividade, double comprimento);
    bool CalcularDeclividade(double vazao, double profundidade, double comprimento);
    bool CalcularRugosidade(double vazao, double declividade, double profundidade, double comprimento);

    // Depth at which A³/S = Q²/g, m, against the walls above the lower end if need be; -1 when none is found.
    // YMinimo must be current.
    double ProfundidadeCritica(double vazao);

    // Velocity, Froude number, earthwork, specific energy, regime and critical depth from the last A, P, S.
    void CompletarResultados(double vazaoVelocidade, double vazaoCritica, double profundidade, double comprimento);

    // Evaluations at a depth h above the lowest point (YMinimo must be current; slope I >= 0). Each costs one
    // pass over the points and allocates nothing.
    TAvaliacao AvaliarConvencional(double h, double I);
    TAvaliacao AvaliarDivisao(double h, double I);
    TAvaliacao AvaliarSubdivisao(double h, double I);
    TAvaliacao AvaliarGeometria(double h);

    // The discharge–depth chart of both methods at slope I: depths step, 2·step, … up to the full depth, with
    // step = full depth / 100, the step added repeatedly as the chart does. Sets YMinimo. Shows no message:
    // the list is empty when the section cannot be calculated or a wetted interval has no roughness.
    std::vector<TPontoCurva> CurvaVazaoProfundidade(double I);

    bool ComIncognita(IncognitaIrregular k) const { return Incognita == static_cast<std::uint8_t>(k); }
    bool ComMetodologia(MetodologiaIrregular m) const { return Metodologia == static_cast<std::uint8_t>(m); }

    // The first defect that keeps the section from being calculated, as the message to show; empty when the
    // lower of the two ends is at Y = 0 and X never decreases.
    std::string VerificarSecao() const;

    // "Subcrítico" below 1, "Crítico" at exactly 1, "Supercrítico" above.
    static std::string RegimeEscoamento(double froude) { return RegimeDoFroude(froude); }

    // Decimal separator of the coordinates quoted in messages, as the point lists show them.
    void DefinirSeparadorDecimal(char separador) { separador_ = separador; }

private:
    TAvaliacao AvaliarPeloMetodo(double h, double i);
    void Guardar(const TAvaliacao& av);
    void AvisarRugosidade(std::size_t intervalo);
    std::string Numero(double valor) const;
    void AvisarQuedaDeVazao(double profundidade);
    void AvisarCriticas(double vazao, double mostrada);
    void AvisarParedes(double profundidade);
    template <class Medidas> bool GuardarMedidas(std::size_t invalido, const Medidas& m, TAvaliacao& r);
    template <class Somas, class Somar> bool VarrerNivel(double h, const Somas& s, Somar&& somar, TAvaliacao& r);

    char separador_ = ',';
};

} // namespace sulvo
