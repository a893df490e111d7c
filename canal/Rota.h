#pragma once

#include "canal/SecaoCanal.h"
#include "criterios/Criterios.h"
#include "criterios/Dimensionamento.h"
#include "criterios/Verificacao.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A canal as a route: the ground along its axis, reaches one after another with their bed, slope, section, lining
// and rules, the discharge that enters at the start and changes at inflows and offtakes, and the controls of its water
// surface. Positions are metres along the axis, growing downstream. Plain C++.
namespace sulvo {

// One point of the ground profile along the axis, kept as surveyed (no shift to any section's frame).
struct TPontoTerreno {
    double Estaca = 0; // m
    double Cota = 0;   // m
    // The ground's cross slope at that point, m/m, when surveyed (for the earthwork); nothing otherwise.
    std::optional<double> Declividade;
    bool operator==(const TPontoTerreno&) const = default;
};

struct TTrecho {
    double Inicio = 0, Fim = 0; // m
    // Bed elevation at the start, m. Unset on a reach after the first: the previous reach's end less the drop.
    std::optional<double> CotaFundo;
    double Queda = 0; // drop at the start, m, when the bed elevation is not given
    double I = 0;     // bed slope, m/m: positive falling downstream; 0 horizontal; negative adverse
    TSecaoCanal Secao;
    // A transition: the section at the reach's end, of the same form, b and z varying linearly from the start's.
    std::optional<TSecaoCanal> SecaoFim;
    std::string Revestimento;
    std::optional<TConjuntoCriterios> Criterios;
    double Contracao = 0.1, Expansao = 0.3; // loss coefficients on the change of velocity head
    bool operator==(const TTrecho&) const = default;
};

// A change of discharge at a station: an inflow or an offtake. Downstream of it the canal carries Q.
struct TMudancaVazao {
    double Estaca = 0;
    double Q = 0;     // m³/s downstream of the station
    std::string Nome; // "Tomada 3", "Afluente do córrego"...
    bool operator==(const TMudancaVazao&) const = default;
};

enum class TTipoControleJusante : std::uint8_t {
    Cota,    // a water level: a gate, a reservoir, the outfall's level
    Critica, // a free fall at the end
    Normal,  // the last reach's normal depth
};
enum class TTipoControleMontante : std::uint8_t { Nenhum, Profundidade, Critica };

struct TControles {
    TTipoControleJusante Jusante = TTipoControleJusante::Normal;
    double CotaJusante = 0; // m, for Cota
    // Used only where the flow leaving the start is supercritical.
    TTipoControleMontante Montante = TTipoControleMontante::Nenhum;
    double ProfundidadeMontante = 0; // m, for Profundidade (under a gate)
    bool operator==(const TControles&) const = default;
};

struct TRota {
    std::vector<TPontoTerreno> Terreno;
    double Q = 0; // discharge at the start, m³/s
    std::vector<TMudancaVazao> Vazoes;
    std::vector<TTrecho> Trechos;
    TControles Controle;
    double Espacamento = 20; // of the stations table, m
    bool operator==(const TRota&) const = default;
};

// The most stations a route's table holds (200 km at 20 m).
inline constexpr int kMaxEstacoes = 10000;

// The criteria of the reach's set that bind its section and lining.
std::vector<TCriterio> CriteriosAplicaveis(const TTrecho& trecho);

// The first defect that keeps the route from being calculated, as the message to show; empty when there is none.
std::string VerificarRota(const TRota& rota);

// Discharge at a station: upstream of a change there when `jusante` is false, downstream when true.
double VazaoEm(const TRota& rota, double estaca, bool jusante);
// Bed elevation at each reach's start (after its drop), m.
std::vector<double> CotasInicio(const TRota& rota);
// Ground elevation interpolated along the profile; NaN outside it.
double CotaTerreno(const TRota& rota, double estaca);
// The n a reach's section takes: the given one, else its lining's in its set; 0 when neither.
double RugosidadeTrecho(const TTrecho& trecho);
// Drop between the reach before `i` and reach i, m (0 for the first).
double QuedaAntes(const TRota& rota, std::size_t i);

struct TQuedaProposta {
    double Estaca = 0; // m, rounded to the step of stations
    double Altura = 0; // m, a multiple of the step of heights
};

// The steps the proposals round to.
struct TPassosProposta {
    double Altura = 0.10; // drop heights, m
    double Estaca = 1.0;  // drop stations, m
    bool operator==(const TPassosProposta&) const = default;
};

// A reach's uniform flow at its largest discharge, its check, and what its lining takes.
struct TResultadoTrecho {
    double Q = 0;                // the largest discharge along the reach, m³/s (what sizes it)
    std::optional<double> H;     // normal depth, m; nothing on a horizontal or adverse reach
    double Yc = 0;               // critical depth, m
    double V = 0, NF = 0, E = 0; // at normal depth
    double Altura = 0;           // lining height above the bed, m
    std::optional<TVerificacao> Verificacao;
    std::string Motivo;            // why there is no check
    double DeclividadeMaxima = 0;  // the steepest slope the lining takes, m/m; 0 when no limit applies
    std::string Diagnostico;       // when the reach or the ground is steeper than that
    double DeclividadeTerreno = 0; // the ground's mean fall along the reach, m/m
    std::vector<TQuedaProposta> QuedasPropostas;
};

TResultadoTrecho CalcularTrecho(const TRota& rota, std::size_t i, const TPassosProposta& passos = {});

// The steepest slope at which the section carries Q within the set's limits for its lining: Manning at the largest
// velocity the lining takes (the depth that carries Q at that velocity, then the slope that makes it normal), the
// Froude band kept subcritical, and the set's largest slope. 0 when none of them applies.
double DeclividadeMaximaRevestimento(const TTrecho& trecho, double Q);

// The route with its bed redrawn from the ground: the first reach starts with its lining's top at the ground, each
// reach falls at its slope (at most the steepest its lining takes), and wherever the ground falls faster a drop
// brings the bed back, each reach split at its drops. The engineer edits the result.
TRota ProporFundo(const TRota& rota, const TPassosProposta& passos = {});

// Every reach sized at once by the rules of its set, as a section is sized alone: the best section of its form for
// the largest discharge along it at its slope, a side slope already given kept (the soil dictates it). A reach that
// cannot be sized keeps its section and says why: surveyed, horizontal or adverse, without a set, or nothing of
// its form passes (the sizing's own diagnosis).
struct TTrechoDimensionado {
    bool Dimensionado = false;
    std::string Motivo;
    TDimensionamento Resultado;
};
TRota DimensionarTrechos(const TRota& rota, std::vector<TTrechoDimensionado>& resultados,
                         TObjetivo objetivo = TObjetivo::Area);

// A ground profile pasted from a sheet or typed: one point a line, the station (metres, "245,50", or in stations,
// "12+5,50") then the elevation, separated by a tab, a ";" or spaces; either decimal separator; blank lines skipped,
// and a first line that does not read is taken as the sheet's heading. False, with the line and the reason in
// `erro`, for anything else.
bool LerTerrenoTexto(std::string_view texto, std::vector<TPontoTerreno>& pontos, std::string* erro = nullptr);

struct TEstacaoCanal {
    double Estaca = 0;
    std::string Texto; // "12+5,00"
    double CotaTerreno = 0;
    double CotaFundo = 0; // downstream of a drop standing at the station
};
// Every `Espacamento` metres from the first reach's start to the last reach's end (which is included).
std::vector<TEstacaoCanal> TabelaEstacoes(const TRota& rota, char separador = ',');

} // namespace sulvo
