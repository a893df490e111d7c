#pragma once

#include "engine/Restricoes.h"
#include "intercambio/PontosImportados.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// HEC-RAS geometry files (.g01 … .g99): plain text, one record a keyword line ("Type RM Length L Ch R =",
// "#Sta/Elev=", "#Mann=", "Bank Sta=") followed, for the tables, by numbers in fixed 8-character columns, ten to a
// line; neighbouring numbers may touch ("15178.42     39515178.43"), so the columns, not blanks, separate them.
namespace sulvo {

// A levee, an ineffective flow area or a blocked obstruction of a cross-section, in the file's stations and
// elevations. Levees: XInicio = XFim = the levee station; areas and obstructions: the stations they span.
struct TRestricaoHecRas {
    TTipoRestricao Tipo = TTipoRestricao::Inefetiva;
    double XInicio = 0;
    double XFim = 0;
    double Cota = 0;
};

struct TSecaoHecRas {
    std::string Rio; // river and reach of the "River Reach=" line above the section
    std::string Trecho;
    std::string Estacao;                              // river station as written ("118.64")
    std::size_t Linha = 0;                            // line of its "Type RM" record
    std::vector<std::pair<double, double>> Pontos;    // station, elevation, in the file's units
    std::vector<std::pair<double, double>> Manning;   // station where an n starts, n
    std::optional<std::pair<double, double>> Margens; // left and right bank stations
    std::vector<TRestricaoHecRas> Restricoes;         // levees ("Levee="), "#XS Ineff=", "#Block Obstruct="
    std::vector<std::string> NaoUsados; // the section's other records, by name, in the order met ("Exp/Cntr", …)
};

// Every cross-section (record type 1) of the geometry; bridges, culverts and other structures are skipped.
// Throws TErroImportacao naming the line of a malformed table.
std::vector<TSecaoHecRas> LerGeometriaHecRas(std::string_view texto);

// The unit system a HEC-RAS project file (.prj) declares: true for "English Units", false for "SI Units",
// nothing when it says neither.
std::optional<bool> UnidadesUSDoProjeto(std::string_view prj);

// The project file beside a geometry: the .prj of the same name, else one that lists the geometry
// ("Geom File=g01") and whose own geometry of that number is not in the folder; empty when there is none.
std::string ProjetoHecRasAoLado(const std::string& caminhoGeometria);

// The section's points in metres with the n of each interval; where an n starts inside an interval, a point is
// put there on the ground line so the change falls on a point. US customary (feet) is converted to metres.
std::vector<TPontoImportado> PontosHecRas(const TSecaoHecRas& secao, bool unidadesUS);

// "Mississippi, Kaskaskia Island, RS 118.64".
std::string NomeSecaoHecRas(const TSecaoHecRas& secao);

// The sections a choice names: the listing's line as printed ("Ganga, 600, RS 4"), the same without "RS"
// ("Ganga, 600, 4"), or a river station alone ("4", "RS 4"), which may name one section in each of several reaches.
// Stations compare as numbers where both read as numbers ("100000" is "100000.00").
std::vector<std::size_t> SecoesEscolhidas(const std::vector<TSecaoHecRas>& secoes, std::string_view escolha);

// One cross-section as a HEC-RAS geometry (.g01) text: a "Geom Title=" line, its river and reach, the "Type RM"
// record, the ground line, n by station and the bank stations, in 8-character columns ten to a line (the format
// HEC-RAS reads and writes). Points and banks are in metres, X from the section's left end; `cotaReferencia` is
// added to every Y (the elevation of Y = 0) and `estacaInicial` to every X; with `unidadesUS` the numbers are
// written in feet. Throws TErroImportacao when a value does not fit its 8 columns.
struct TExportacaoHecRas {
    std::string Titulo = "Sulvo";
    std::string Rio = "Rio";
    std::string Trecho = "Trecho";
    std::string Estacao = "1";
    double CotaReferencia = 0;
    double EstacaInicial = 0;
    bool UnidadesUS = false;
};
std::string EscreverSecaoHecRas(const std::vector<TPontoSecao>& pontos, std::optional<double> margemE,
                                std::optional<double> margemD, const TExportacaoHecRas& opcoes);

} // namespace sulvo
