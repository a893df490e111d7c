#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Spreadsheet files both ways: .xlsx and .ods read (a survey on one sheet) and .xlsx written (result tables).
namespace sulvo {

// The sheets of an .xlsx (`ods` false) or .ods workbook in their order. Throws TErroImportacao for a file that is
// not such a workbook or whose parts are malformed.
std::vector<std::string> FolhasDaPlanilha(std::string_view conteudo, bool ods);

// Sheet `indice` as survey text: one line per spreadsheet row (row r is line r, blank where the row is empty),
// the cells from the leftmost column used, separated by tabs; numbers as the file stores them ("." decimals),
// text cells with their tabs and line breaks turned to blanks. Throws TErroImportacao naming the cell of a
// malformed one.
std::string TextoDaFolha(std::string_view conteudo, bool ods, std::size_t indice);

// One cell of a table to write: empty, a number (stored as a number) or text.
using TCelulaSaida = std::variant<std::monostate, double, std::string>;

struct TFolhaSaida {
    std::string Nome;                              // the sheet's tab, at most 31 characters
    std::vector<std::string> Cabecalho;            // column titles, with the unit: "Q (m³/s)"
    std::vector<std::vector<TCelulaSaida>> Linhas; // the rows below
};

// Writes the tables as an .xlsx workbook, one sheet each; throws std::runtime_error with the library's reason.
void GravarXlsx(const std::string& caminho, const std::vector<TFolhaSaida>& folhas);

} // namespace sulvo
