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

// A survey found on a sheet kept the way engineers keep one: title rows, a date line, a header of one or two rows
// above the data and notes below it are left out.
struct TLevantamentoFolha {
    std::string Folha;              // the sheet's name
    std::string Texto;              // survey text: row r at line r, the data rows only, fields from PrimeiraColuna
    std::size_t PrimeiraLinha = 0;  // first and last data rows, from 1; 0 when the sheet holds no block of data
    std::size_t UltimaLinha = 0;    //   (then Texto is the whole sheet)
    std::size_t PrimeiraColuna = 0; // the column of the first field, from 0 (A)
};

// Sheet `indice` as a survey. Data rows are those whose first two cells are numbers, from the first one followed by
// another to the last one. A formula in them kept without its result is refused, naming its cell.
TLevantamentoFolha LevantamentoDaFolha(std::string_view conteudo, bool ods, std::size_t indice);

// "B" for column 1, "AA" for column 26.
std::string NomeColunaPlanilha(std::size_t coluna);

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
