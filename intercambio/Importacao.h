#pragma once

#include "engine/Restricoes.h"
#include "intercambio/PontosImportados.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Surveys that arrive from other programs (CAD drawings, spreadsheets, HEC-RAS geometries), brought to the
// survey text that "Importar pontos…" and paste read, so that every source goes through the same survey rules.
namespace sulvo {

// A survey read from another program's file, before the survey rules.
struct TImportacao {
    std::string Texto;             // the points as survey text, one "station;elevation[;n]" a line, "." decimals
    bool ComCotas = false;         // the second column holds elevations, whatever their sign
    std::optional<double> MargemE; // bank stations that came with the section, in its own stations, m
    std::optional<double> MargemD;
    std::string Origem; // what was read, to tell the user ("HEC-RAS: Mississippi, Kaskaskia Island, RS 118.64")
    // A river model's cross-section: its river, reach and station, its levees, ineffective areas and obstructions
    // (in metres, in its own stations and elevations, as MargemE/MargemD) and what else it holds that the
    // calculation does not use, told in Avisos.
    std::string Rio, Trecho, EstacaoRio;
    std::vector<TRestricaoSecao> Restricoes;
    std::vector<std::string> Avisos;
    // Where a line of Texto came from in the file ("Planilha Levantamento, célula B12", "vértice 4 da POLYLINE nº 1
    // da camada SECAO (linha 130 do DXF)"), for the survey rules' refusal; empty when the text is the file's own.
    std::function<std::string(const TErroLevantamento&)> Local;
};

// The survey rules' refusal of an imported text, told where in the file it is: "<place>: <reason>"; empty when
// the import does not know the place (a text file, whose lines are the file's).
std::string MensagemDoLevantamento(const TImportacao& importacao, const TErroLevantamento& erro);

// The file kinds a survey is read from, told by content first and by extension where content cannot tell.
enum class TFormatoLevantamento { Texto, Dxf, Xlsx, Ods, HecRas };
TFormatoLevantamento FormatoDoLevantamento(std::string_view caminho, std::string_view conteudo);

// What an importer may have to ask: which of several candidates, or the unit system of a HEC-RAS geometry.
// UnidadesDesenho lists the drawing's declared unit first, so that answering the first option keeps it.
enum class TPerguntaImportacao { Folha, Camada, Secao, Unidades, UnidadesDesenho };
// Answers with the index of the option picked, or nothing to cancel the import.
using TEscolherImportacao = std::function<std::optional<std::size_t>(
    TPerguntaImportacao pergunta, const std::string& texto, const std::vector<std::string>& opcoes)>;

// What the command line names instead of asking.
struct TOpcoesImportacao {
    std::optional<std::string> Folha;    // sheet name, or its order from 1
    std::optional<std::string> Camada;   // DXF layer, matched without case
    std::optional<std::size_t> Entidade; // the line's order on that layer, from 1; the longest when not given
    std::optional<int> UnidadeDesenho;   // DXF unit ($INSUNITS code) overriding the one the drawing declares
    std::optional<std::string> Secao;    // HEC-RAS cross-section: "River, Reach, RS 4", "River, Reach, 4" or "4"
    std::optional<bool> UnidadesUS;      // HEC-RAS units when no project file says: true for US customary
};

// The restrictions of an import in the section's frame, once the survey rules have set the station of its first
// point (X = 0) and the elevation of its lower end (Y = 0).
std::vector<TRestricaoSecao> RestricoesNaSecao(const TImportacao& importacao, double estacaInicial,
                                               double cotaReferencia);

// Reads the survey file `caminho` whose bytes are `conteudo`: text as it is, the other kinds converted to
// survey text. Nothing when the user cancelled a question; throws TErroImportacao for a malformed file.
std::optional<TImportacao> ImportarLevantamento(const std::string& caminho, std::string_view conteudo,
                                                const TOpcoesImportacao& opcoes, const TEscolherImportacao& escolher);

} // namespace sulvo
