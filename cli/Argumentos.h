#pragma once

#include "canal/Rota.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sulvo {
class TCalculo;
class TSulvo;
} // namespace sulvo

namespace sulvo::cli {

class ScriptedPrompt;

// The command line of sulvo-calc, checked for form only; each section checks its own field names.
struct Argumentos {
    std::string secao;
    std::vector<std::pair<std::string, double>> campos; // FIELD=VALUE in the order given, no repeats
    long long sim = 0;                                  // --sim N: Yes to the first N questions
    std::optional<std::string> pontos;                  // --pontos FILE (irregular)
    bool curva = false;                                 // --curva (irregular)
    bool cotas = false;                                 // --cotas (irregular): the points give elevations
    bool escavada = false;                              // --escavada (irregular): dug, with its earthwork
    std::optional<std::string> projeto;                 // --projeto FILE: the problem comes from a project file
    bool regular = false;                               // --regular (with --projeto)
    bool irregular = false;                             // --irregular (with --projeto)
    std::optional<std::string> calculo;                 // --calculo NOME|N (with --projeto): any calculation
    bool listar = false;                                // --listar (with --projeto): the list of calculations
    std::optional<std::string> canal;                   // --canal NOME|N (with --projeto): a canal's results
    bool gravar = false;                                // --gravar (with --projeto): write the project back
    bool ignorarTrava = false;                          // --ignorar-trava (with --gravar): even if a window has it
    std::vector<std::string> maisProjetos;              // further --projeto files (with --relatorio FOLDER)
    std::optional<std::string> relatorio;               // --relatorio OUT (with --projeto): the report file
    std::string formato = "pdf";                        // --formato pdf|html: reports written into a folder
    bool csv = false;                                   // --csv (with --curva): the curve as a table
    std::optional<std::string> criterios;               // criterios=NOME: the design-criteria set to check against
    std::optional<std::string> revestimento;            // revestimento=NOME: the set's lining (n and velocity limits)
    bool listarCriterios = false;                       // --listar-criterios
    std::optional<std::string> dxf;                     // --dxf FILE: the calculated section drawn
    std::optional<std::string> xlsx;                    // --xlsx FILE: the calculation's tables
    std::optional<std::string> camada;                  // --camada NAME: the DXF layer of the survey
    std::optional<std::string> estacaoRio;              // --secao "RIO, TRECHO, RS N" or N: the HEC-RAS cross-section
    std::optional<std::string> hecras;                  // --hecras FILE: the section as a HEC-RAS geometry (.g01)
    bool hecrasUS = false;                              // --hecras-unidades us: that geometry in feet
    std::optional<bool> unidadesUS;                     // --unidades si|us: HEC-RAS units without a .prj
    std::optional<int> unidadeDesenho;                  // --unidades mm|cm|m|in|ft: the DXF's unit ($INSUNITS code)
    std::optional<std::size_t> entidade;                // --entidade K (with --camada): the layer's K-th line
    std::optional<std::string> folha;                   // --folha NOME|N: the workbook's sheet
};

// Throws UsageError on a malformed line.
Argumentos LerArgumentos(const std::vector<std::string>& args);

// --gravar on a project a window holds open (its lock names a running process, or cannot be read) would
// overwrite the window's work under it: refused with a UsageError naming the holder, unless --ignorar-trava.
void ConferirTrava(const Argumentos& args);

// Takes a field's value as an 8-bit enumeration (Incognita, Metodologia); throws UsageError otherwise.
unsigned char ValorByte(const std::string& campo, double valor);

// Stores FIELD=VALUE pairs into the section: any input its description lists, by key; throws UsageError for
// another field.
void PreencherCampos(const Argumentos& args, TSulvo& secao);

std::string TextoDeUso();

// The two sections' runners: fill a fresh engine object, calculate, print one JSON object.
int CalcularRegular(const Argumentos& args, std::string& saida);
// Checks the inputs of a filled regular calculation as the window does, calculates it as the project does, prints
// one JSON object; true when results were stored.
bool CalcularComChecagem(TCalculo& calculo, ScriptedPrompt& prompt, std::string& saida);
int CalcularIrregular(const Argumentos& args, std::string& saida);
// --projeto: one calculation of a project file (--regular, --irregular, --calculo) or all of them, optionally
// written back, optionally reported (--relatorio; several projects into a folder, one report each); or the
// list of its calculations (--listar).
int CalcularProjeto(const Argumentos& args, std::string& saida);
// sulvo-calc dimensionar ...: the arguments after "dimensionar"; the sized section as JSON, or with --trechos one
// designed row per reach (CSV, or JSON with --json).
int CalcularDimensionamento(const std::vector<std::string>& args, std::string& saida);
// sulvo-calc canal ROTA.json [--csv]: a canal's reaches, stations and water surface.
int CalcularCanal(const std::vector<std::string>& args, std::string& saida);
// The output of sulvo-calc canal for a route already read (a project's canal): JSON, or with `csv` the stations.
int SaidaCanal(const TRota& rota, const TPassosProposta& passos, bool csv, std::string& saida);
// --listar-criterios: the criteria sets of the installation folder as JSON.
int ListarCriterios(std::string& saida);

} // namespace sulvo::cli
