#pragma once

// Files made to break a reader rather than to be read: XML nested tens of thousands deep, repeats that multiply to
// 10⁸ cells, a few kilobytes of zip that unpack to tens of megabytes or declare gigabytes, 200 000 LINEs in
// random order, a line of 20 MB, an elevation of 1e308. Made here, small, so the reader, sulvo-calc and the
// window's tests (and the fuzzers' seeds) share them. Links libzip.
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace sulvo::testing {

// A zip package of the parts, in order, each deflated at the highest level except the OpenDocument mimetype.
inline std::string PacoteZip(const std::vector<std::pair<std::string, std::string>>& partes) {
    const std::string caminho =
        (std::filesystem::temp_directory_path() / ("sulvo-hostil-" + std::to_string(::getpid()) + ".zip")).string();
    int erro = 0;
    zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z)
        return {};
    for (const auto& [nome, dados] : partes) {
        zip_source_t* s = zip_source_buffer(z, dados.data(), dados.size(), 0);
        const zip_int64_t i = zip_file_add(z, nome.c_str(), s, ZIP_FL_OVERWRITE);
        if (nome == "mimetype")
            zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 9);
    }
    zip_close(z); // the buffers are read here
    std::ifstream f(caminho, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::remove(caminho.c_str());
    return bytes;
}

// The package with the unpacked size the headers declare for `parte` replaced by `tamanho` (the data unchanged).
inline std::string DeclararTamanho(std::string pacote, const std::string& parte, std::uint32_t tamanho) {
    auto escrever = [&](std::size_t pos) {
        for (int k = 0; k < 4; ++k)
            pacote[pos + k] = static_cast<char>((tamanho >> (8 * k)) & 0xFF);
    };
    for (std::size_t k = 0; k + 46 < pacote.size(); ++k) {
        if (std::memcmp(&pacote[k], "PK\x03\x04", 4) == 0 && pacote.compare(k + 30, parte.size(), parte) == 0)
            escrever(k + 22); // local header: uncompressed size
        if (std::memcmp(&pacote[k], "PK\x01\x02", 4) == 0 && pacote.compare(k + 46, parte.size(), parte) == 0)
            escrever(k + 24); // central directory: uncompressed size
    }
    return pacote;
}

inline std::string Repetir(const std::string& s, std::size_t vezes) {
    std::string r;
    r.reserve(s.size() * vezes);
    for (std::size_t k = 0; k < vezes; ++k)
        r += s;
    return r;
}

// An .ods whose one sheet "Levantamento" holds `tabela` (table rows, groups, …).
inline std::string OdsHostil(const std::string& tabela) {
    const std::string conteudo =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
        "<table:table table:name=\"Levantamento\">" +
        tabela + "</table:table></office:spreadsheet></office:body></office:document-content>";
    return PacoteZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", conteudo}});
}

// An .xlsx whose one sheet "Plan1" holds the rows `linhas` (the inside of sheetData), with `compartilhados` (the
// inside of sst) when given.
inline std::string XlsxHostil(const std::string& linhas, const std::string& compartilhados = {}) {
    std::vector<std::pair<std::string, std::string>> partes{
        {"xl/workbook.xml", "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                            "<sheet name=\"Plan1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + linhas +
             "</sheetData></worksheet>"}};
    if (!compartilhados.empty())
        partes.push_back(
            {"xl/sharedStrings.xml",
             "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + compartilhados + "</sst>"});
    return PacoteZip(partes);
}

// `n` LINEs on one layer that chain into a valley from station 0 to n (banks at elevation 100, 5 m deep in the
// middle), written in a shuffled order, half of them drawn backwards.
inline std::string DxfLinhasEmbaralhadas(std::size_t n, unsigned semente = 41) {
    auto cota = [n](std::size_t k) {
        return k == 0 || k == n
                   ? 100
                   : 100 - 5 * std::sin(3.141592653589793 * static_cast<double>(k) / static_cast<double>(n));
    };
    std::vector<std::size_t> ordem(n);
    for (std::size_t k = 0; k < n; ++k)
        ordem[k] = k;
    std::mt19937 aleatorio(semente);
    std::shuffle(ordem.begin(), ordem.end(), aleatorio);
    std::string t = "0\nSECTION\n2\nENTITIES\n";
    char b[160];
    for (const std::size_t k : ordem) {
        const bool invertida = aleatorio() & 1;
        const std::size_t a = invertida ? k + 1 : k, c = invertida ? k : k + 1;
        std::snprintf(b, sizeof b, "0\nLINE\n8\nS\n10\n%zu\n20\n%.17g\n11\n%zu\n21\n%.17g\n", a, cota(a), c, cota(c));
        t += b;
    }
    return t + "0\nENDSEC\n0\nEOF\n";
}

struct TArquivoHostil {
    std::string nome;      // with the extension that tells its kind
    std::string conteudo;  // the bytes
    std::string recusa;    // part of the refusal's message; empty for a file that reads
    std::size_t pontos{0}; // points read when it reads
};

inline std::vector<TArquivoHostil> ArquivosHostis() {
    std::vector<TArquivoHostil> a;
    const std::string celula = "<table:table-cell office:value-type=\"float\" office:value=\"1\"/>";
    const std::string linha = "<table:table-row>" + celula + celula + "</table:table-row>";
    a.push_back(
        {"grupos.ods",
         OdsHostil(Repetir("<table:table-row-group>", 30000) + linha + Repetir("</table:table-row-group>", 30000)),
         "grupos de linhas aninhados em mais de 100 níveis"});
    a.push_back({"spans.ods",
                 OdsHostil("<table:table-row><table:table-cell><text:p>" + Repetir("<text:span>", 30000) + "x" +
                           Repetir("</text:span>", 30000) + "</text:p></table:table-cell></table:table-row>"),
                 "texto aninhado em mais de 100 níveis"});
    a.push_back({"runs.xlsx",
                 XlsxHostil("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>" + Repetir("<r>", 30000) + "<t>x</t>" +
                            Repetir("</r>", 30000) + "</is></c></row>"),
                 "texto aninhado em mais de 100 níveis"});
    a.push_back({"repeticoes.ods",
                 OdsHostil("<table:table-row table:number-rows-repeated=\"99999\"><table:table-cell "
                           "table:number-columns-repeated=\"999\" office:value-type=\"float\" office:value=\"1\"/>"
                           "</table:table-row>"),
                 "passa das 300000 células preenchidas"});
    // Rows of a thousand one-digit cells: 22 MB of XML in some tens of kilobytes of zip.
    a.push_back({"celulas.xlsx", XlsxHostil(Repetir("<row>" + Repetir("<c><v>1</v></c>", 1000) + "</row>", 1500)),
                 "elementos demais"});
    a.push_back({"declarada.xlsx",
                 DeclararTamanho(XlsxHostil("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"), "xl/worksheets/sheet1.xml",
                                 0xC0000000u),
                 "descompactados, além dos"});
    // One shared text of 100 KB in every cell of 200 rows of a cell each: 20 MB of text from 100 KB.
    a.push_back({"compartilhado.xlsx",
                 XlsxHostil(Repetir("<row><c t=\"s\"><v>0</v></c></row>", 200),
                            "<si><t>" + std::string(100000, 'x') + "</t></si>"),
                 "de texto que um levantamento usa"});
    a.push_back({"linhas.dxf", DxfLinhasEmbaralhadas(200000), "", 200001});
    // Bulges of a hundred billion: every segment an arc of a radius the chords of 1 cm divide as finely as allowed.
    std::string bojos = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nS\n";
    for (int k = 0; k < 300; ++k)
        bojos += "10\n" + std::to_string(k) + "\n20\n0\n42\n1e11\n";
    a.push_back({"bojos.dxf", bojos + "0\nENDSEC\n0\nEOF\n", "pontos com os arcos divididos em cordas"});
    a.push_back({"linha-longa.txt", "0;10\n" + std::string(20u << 20, '7') + ";x\n", "não é um número"});
    a.push_back({"cotas.g01",
                 "Geom Title=t\nType RM Length L Ch R = 1 ,5 ,0,0,0\n#Sta/Elev= 3 \n       0     100      10  1e+308"
                 "      20     100\n",
                 "valor inválido em #Sta/Elev= \"1e+308\""});
    // Stations that go back and forth across 20 000 changes of n: every change would fall in every interval.
    std::string g = "Geom Title=t\nType RM Length L Ch R = 1 ,5 ,0,0,0\n#Sta/Elev= 2000 \n";
    char campo[40];
    for (int k = 0; k < 2000; ++k) {
        std::snprintf(campo, sizeof campo, "%8d%8d", k % 2 ? 100000 : 0, k % 2 ? 100 : 90);
        g += campo;
        if (k % 5 == 4)
            g += '\n';
    }
    g += "#Mann= 20000 , 0 , 0 \n";
    for (int k = 0; k < 20000; ++k) {
        std::snprintf(campo, sizeof campo, "%8d    0.03       0", 1 + 5 * k);
        g += campo;
        if (k % 3 == 2 || k == 19999)
            g += '\n';
    }
    a.push_back({"zigue-zague.g01", g, "dariam mais de 1000000 pontos"});
    return a;
}

} // namespace sulvo::testing
