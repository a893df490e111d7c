#include "intercambio/Planilha.h"

#include "common/Citacao.h"
#include "common/GravacaoAtomica.h"
#include "common/NumberFormat.h"

#include "intercambio/PontosImportados.h"

#include <pugixml.hpp>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace sulvo {
namespace {

// A survey has at most some thousands of points. These bounds keep a hostile file (a few kilobytes of zip that
// unpack to gigabytes, repeats that multiply to 10⁸ cells, XML nested 30 000 deep) from filling the memory or the
// stack; each is checked before the memory it guards is taken, together with the others.
constexpr zip_uint64_t kMaximoParte = 24u << 20;         // unpacked bytes of one part of the package
constexpr zip_uint64_t kMaximoDescompactado = 40u << 20; // unpacked bytes of all the parts one reading opens
constexpr std::size_t kMaximoXml = 64u << 20;            // memory one parsed XML part may take, as estimated
constexpr std::size_t kMaximoLinhas = 100000;            // spreadsheet rows
constexpr std::size_t kMaximoColunas = 1000;
constexpr std::size_t kMaximoCelulas = 300000;         // filled cells: 100 000 points of three columns
constexpr std::size_t kMaximoTexto = 16u << 20;        // bytes of the sheet's text, cells and separators
constexpr std::size_t kMaximoTextoCelula = 128u << 10; // bytes of one cell's text (Excel holds 32 767 characters)
constexpr std::size_t kMaximoAninhamento = 100;        // depth of nested text runs and row groups

struct FecharZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// The package and the unpacked bytes taken from it so far.
struct Pacote {
    std::unique_ptr<zip_t, FecharZip> zip;
    zip_uint64_t descompactado = 0;
};

// libzip's reason in the user's language for what a damaged or foreign file gives; its own words otherwise.
std::string MotivoZip(int codigo, const char* texto) {
    switch (codigo) {
    case ZIP_ER_NOZIP:
        return "não é um pacote zip";
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
        return "pacote zip incompleto ou danificado";
    case ZIP_ER_CRC:
        return "dados corrompidos (CRC)";
    case ZIP_ER_COMPNOTSUPP:
        return "compressão não suportada";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return "arquivo protegido por senha";
    case ZIP_ER_MEMORY:
        return "memória insuficiente";
    default:
        return texto;
    }
}

Pacote AbrirZip(std::string_view conteudo, const char* tipo) {
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* fonte = zip_source_buffer_create(conteudo.data(), conteudo.size(), 0, &erro);
    if (!fonte) {
        zip_error_fini(&erro);
        throw TErroImportacao(std::string("não foi possível ler o arquivo ") + tipo);
    }
    zip_t* z = zip_open_from_source(fonte, ZIP_RDONLY, &erro);
    if (!z) {
        zip_source_free(fonte);
        const std::string motivo = MotivoZip(zip_error_code_zip(&erro), zip_error_strerror(&erro));
        zip_error_fini(&erro);
        throw TErroImportacao(std::string("o arquivo não é um ") + tipo + " válido (" + motivo + ")");
    }
    zip_error_fini(&erro);
    return Pacote{std::unique_ptr<zip_t, FecharZip>(z)};
}

std::string Megabytes(zip_uint64_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// A part of the package, or nothing when it is absent. The size the package declares is checked, alone and with
// the parts already taken, before the part is unpacked.
std::optional<std::string> Parte(Pacote& pacote, const std::string& nome) {
    zip_t* z = pacote.zip.get();
    const zip_int64_t i = zip_name_locate(z, nome.c_str(), 0);
    if (i < 0)
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw TErroImportacao("parte " + nome + ": tamanho ilegível");
    if (st.size > kMaximoParte)
        throw TErroImportacao("parte " + nome + ": " + Megabytes(st.size) + " descompactados, além dos " +
                              Megabytes(kMaximoParte) + " que uma planilha de levantamento ocupa");
    if (pacote.descompactado + st.size > kMaximoDescompactado)
        throw TErroImportacao("parte " + nome + ": com as anteriores, " + Megabytes(pacote.descompactado + st.size) +
                              " descompactados, além dos " + Megabytes(kMaximoDescompactado) +
                              " que uma planilha de levantamento ocupa");
    pacote.descompactado += st.size;
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    if (!f)
        throw TErroImportacao("parte " + nome + ": não foi possível abrir (" +
                              MotivoZip(zip_error_code_zip(zip_get_error(z)), zip_strerror(z)) + ")");
    std::string dados(static_cast<std::size_t>(st.size), '\0');
    const zip_int64_t lidos = zip_fread(f, dados.data(), st.size);
    zip_fclose(f);
    if (lidos < 0 || static_cast<zip_uint64_t>(lidos) != st.size)
        throw TErroImportacao("parte " + nome + ": dados corrompidos");
    return dados;
}

// What pugixml will take for the text, from its bytes: the copy it parses, a node (64 bytes) for every element
// and every run of text, an attribute (40 bytes) for every '='. An upper bound, counted before parsing.
std::size_t MemoriaXml(std::string_view dados) {
    std::size_t nos = 1, atributos = 0;
    for (std::size_t k = 0; k < dados.size(); ++k) {
        const char c = dados[k];
        const char seguinte = k + 1 < dados.size() ? dados[k + 1] : '<';
        if ((c == '<' && seguinte != '/') || (c == '>' && seguinte != '<'))
            ++nos;
        else if (c == '=')
            ++atributos;
    }
    return 2 * dados.size() + 64 * nos + 40 * atributos;
}

pugi::xml_document Xml(const std::string& dados, const std::string& nome) {
    if (const std::size_t memoria = MemoriaXml(dados); memoria > kMaximoXml)
        throw TErroImportacao("parte " + nome + ": elementos demais (a leitura tomaria uns " + Megabytes(memoria) +
                              " de memória, além dos " + Megabytes(kMaximoXml) + " de uma planilha de levantamento)");
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(dados.data(), dados.size(), pugi::parse_default);
    if (!r)
        throw TErroImportacao("parte " + nome + ", byte " + std::to_string(r.offset) + ": XML inválido (" +
                              r.description() + ")");
    return doc;
}

// The element's local name, without its namespace prefix.
std::string_view Local(const pugi::xml_node& n) {
    std::string_view nome = n.name();
    const std::size_t dois = nome.find(':');
    return dois == std::string_view::npos ? nome : nome.substr(dois + 1);
}

std::string_view Atributo(const pugi::xml_node& n, std::string_view local) {
    for (const pugi::xml_attribute& a : n.attributes()) {
        std::string_view nome = a.name();
        const std::size_t dois = nome.find(':');
        if ((dois == std::string_view::npos ? nome : nome.substr(dois + 1)) == local)
            return a.value();
    }
    return {};
}

pugi::xml_node Filho(const pugi::xml_node& n, std::string_view local) {
    for (const pugi::xml_node& c : n.children())
        if (Local(c) == local)
            return c;
    return {};
}

// The text of an element and its descendants, with tabs and line breaks as blanks. The walk goes down through
// the first child and on through the next sibling, back up through the parent: the parents are its stack, so a
// text nested thousands deep costs no program stack; past kMaximoAninhamento levels it is refused.
void JuntarTexto(const pugi::xml_node& raiz, std::string& saida, const std::string& onde) {
    std::size_t profundidade = 0;
    pugi::xml_node n = raiz.first_child();
    if (n)
        ++profundidade;
    while (n) {
        bool descer = false;
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            saida += n.value();
        else if (Local(n) == "s" || Local(n) == "tab")
            saida += ' ';
        else if (Local(n) != "rPh") // phonetic runs repeat the text in another script
            descer = !n.first_child().empty();
        if (saida.size() > kMaximoTextoCelula)
            throw TErroImportacao(onde + ": texto de mais de " + std::to_string(kMaximoTextoCelula >> 10) +
                                  " KB numa célula");
        if (descer) {
            if (++profundidade > kMaximoAninhamento)
                throw TErroImportacao(onde + ": texto aninhado em mais de " + std::to_string(kMaximoAninhamento) +
                                      " níveis");
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling() && n != raiz) {
            n = n.parent();
            --profundidade;
        }
        n = n == raiz ? pugi::xml_node() : n.next_sibling();
    }
}

std::string Limpo(std::string s) {
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return s;
}

std::string NomeColuna(std::size_t coluna) {
    std::string nome;
    for (std::size_t c = coluna + 1; c > 0; c = (c - 1) / 26)
        nome.insert(nome.begin(), static_cast<char>('A' + (c - 1) % 26));
    return nome;
}

// The filled cells of one sheet, with their count and text held within the bounds of a survey.
class Grade {
public:
    explicit Grade(std::string folha) : folha_(std::move(folha)) {}

    const std::string& Folha() const { return folha_; }

    // Room for `celulas` more cells holding `bytes` of text, asked before they are made; `causa` says what asks.
    void Reservar(std::size_t celulas, std::size_t bytes, const std::string& causa) const {
        if (celulas > kMaximoCelulas - celulas_.size() - formulas_.size())
            throw TErroImportacao("folha \"" + folha_ + "\": " + causa + " passa das " +
                                  std::to_string(kMaximoCelulas) + " células preenchidas que um levantamento usa");
        if (bytes > kMaximoTexto - bytes_)
            throw TErroImportacao("folha \"" + folha_ + "\": " + causa + " passa dos " + Megabytes(kMaximoTexto) +
                                  " de texto que um levantamento usa");
    }

    void Por(std::size_t linha, std::size_t coluna, std::string valor, const std::string& celula) {
        if (linha >= kMaximoLinhas || coluna >= kMaximoColunas)
            throw TErroImportacao("folha \"" + folha_ + "\", célula " + celula + ": além das " +
                                  std::to_string(kMaximoLinhas) + " linhas ou " + std::to_string(kMaximoColunas) +
                                  " colunas que um levantamento usa");
        if (valor.empty())
            return;
        Reservar(1, valor.size(), "a célula " + celula);
        bytes_ += valor.size();
        celulas_.push_back({static_cast<std::uint32_t>(linha), static_cast<std::uint32_t>(coluna), std::move(valor)});
    }

    // A formula cell the file keeps without its result: nothing to read there, and the survey must say so.
    void FormulaSemResultado(std::size_t linha, std::size_t coluna, std::string formula, const std::string& celula) {
        Reservar(1, formula.size(), "a fórmula da célula " + celula);
        if (linha >= kMaximoLinhas || coluna >= kMaximoColunas)
            return;
        bytes_ += formula.size();
        formulas_.push_back(
            {static_cast<std::uint32_t>(linha), static_cast<std::uint32_t>(coluna), std::move(formula)});
    }

    std::string Texto() { return TextoDe(0, kMaximoLinhas, kMaximoColunas); }

    // The survey as engineers keep it on a sheet: the rows whose first two cells are numbers, from the first such
    // row followed by another to the last one; titles, a date line and header rows above it and notes below it
    // left out, the data's own first column the first field.
    TLevantamentoFolha Levantamento() {
        Ordenar();
        auto numerica = [&](const Celula& c) { return c.formula || LerReal(c.valor).has_value(); };
        // Each row's first index in celulas_, and whether it holds data.
        std::vector<std::pair<std::size_t, bool>> linhas;
        for (std::size_t k = 0; k < celulas_.size(); ++k) {
            if (k > 0 && celulas_[k].linha == celulas_[k - 1].linha)
                continue;
            const bool dados = numerica(celulas_[k]) && k + 1 < celulas_.size() &&
                               celulas_[k + 1].linha == celulas_[k].linha && numerica(celulas_[k + 1]);
            linhas.emplace_back(k, dados);
        }
        std::size_t inicio = linhas.size(), fim = linhas.size();
        for (std::size_t k = 0; k < linhas.size(); ++k)
            if (linhas[k].second && (inicio == linhas.size() ? k + 1 < linhas.size() && linhas[k + 1].second : true)) {
                if (inicio == linhas.size())
                    inicio = k;
                fim = k;
            }
        TLevantamentoFolha r;
        r.Folha = folha_;
        if (inicio == linhas.size()) {
            // No block of data: the whole sheet, for the survey rules to say what they find.
            r.Texto = Texto();
            r.PrimeiraColuna = kMaximoColunas;
            for (const Celula& c : celulas_)
                r.PrimeiraColuna = std::min<std::size_t>(r.PrimeiraColuna, c.coluna);
            return r;
        }
        const std::size_t linhaInicio = celulas_[linhas[inicio].first].linha;
        const std::size_t linhaFim = celulas_[linhas[fim].first].linha;
        std::size_t primeira = kMaximoColunas;
        for (std::size_t k = linhas[inicio].first; k < celulas_.size() && celulas_[k].linha <= linhaFim; ++k)
            primeira = std::min<std::size_t>(primeira, celulas_[k].coluna);
        for (std::size_t k = linhas[inicio].first; k < celulas_.size() && celulas_[k].linha <= linhaFim; ++k)
            if (celulas_[k].formula)
                throw TErroImportacao("Planilha " + folha_ + ", célula " + NomeColuna(celulas_[k].coluna) +
                                      std::to_string(celulas_[k].linha + 1) +
                                      ": fórmula sem resultado gravado (=" + Citacao(celulas_[k].valor, 40) +
                                      "); abra a planilha no Excel ou no LibreOffice e grave-a de novo, para que os "
                                      "valores calculados fiquem no arquivo");
        r.Texto = TextoDe(linhaInicio, linhaFim + 1, primeira);
        r.PrimeiraLinha = linhaInicio + 1;
        r.UltimaLinha = linhaFim + 1;
        r.PrimeiraColuna = primeira;
        return r;
    }

private:
    void Ordenar() {
        if (ordenada_)
            return;
        for (Celula& f : formulas_) {
            f.formula = true;
            celulas_.push_back(std::move(f));
        }
        formulas_.clear();
        // A cell given twice keeps its last value, as a spreadsheet program reading the file would.
        std::stable_sort(celulas_.begin(), celulas_.end(), [](const Celula& a, const Celula& b) {
            return a.linha != b.linha ? a.linha < b.linha : a.coluna < b.coluna;
        });
        std::vector<Celula> unicas;
        for (std::size_t k = 0; k < celulas_.size(); ++k)
            if (k + 1 == celulas_.size() || celulas_[k + 1].linha != celulas_[k].linha ||
                celulas_[k + 1].coluna != celulas_[k].coluna)
                unicas.push_back(std::move(celulas_[k]));
        celulas_ = std::move(unicas);
        ordenada_ = true;
    }

    // Rows [de, ate) as text, row r at line r + 1, the cells from column `primeira` (the leftmost used when
    // kMaximoColunas); formulas without results are blank here.
    std::string TextoDe(std::size_t de, std::size_t ate, std::size_t primeira) {
        Ordenar();
        if (primeira == kMaximoColunas)
            for (const Celula& c : celulas_)
                primeira = std::min<std::size_t>(primeira, c.coluna);
        // Each cell once (its last value), after the line breaks and the tabs that place it: walked twice, first to
        // measure the text with the empty columns between cells (refused before it is made), then to make it.
        const auto percorrer = [&](auto&& emitir) {
            for (std::size_t k = 0, linhaAtual = 0, col = primeira; k < celulas_.size(); ++k) {
                const Celula& c = celulas_[k];
                if (c.linha < de || c.linha >= ate || c.coluna < primeira || c.formula)
                    continue;
                if (c.linha != linhaAtual)
                    col = primeira;
                emitir(c.linha - linhaAtual, c.coluna - col, c.valor);
                linhaAtual = c.linha;
                col = c.coluna;
            }
        };
        std::size_t tamanho = 1;
        percorrer([&](std::size_t linhas, std::size_t tabs, const std::string& valor) {
            tamanho += linhas + tabs + valor.size();
        });
        if (tamanho > kMaximoTexto)
            throw TErroImportacao("folha \"" + folha_ + "\": o texto da folha, com as colunas vazias entre as " +
                                  "células, passa dos " + Megabytes(kMaximoTexto) + " que um levantamento usa");
        std::string texto;
        texto.reserve(tamanho);
        percorrer([&](std::size_t linhas, std::size_t tabs, const std::string& valor) {
            texto.append(linhas, '\n');
            texto.append(tabs, '\t');
            texto += valor;
        });
        return texto + '\n';
    }

    struct Celula {
        std::uint32_t linha;
        std::uint32_t coluna;
        std::string valor; // the formula, for one kept without its result
        bool formula = false;
    };
    std::string folha_;
    std::vector<Celula> celulas_;
    std::vector<Celula> formulas_;
    bool ordenada_ = false;
    std::size_t bytes_ = 0;
};

// ---- .xlsx ----

struct FolhaXlsx {
    std::string nome;
    std::string parte;
};

std::vector<FolhaXlsx> FolhasXlsx(Pacote& z) {
    const auto livro = Parte(z, "xl/workbook.xml");
    const auto relacoes = Parte(z, "xl/_rels/workbook.xml.rels");
    if (!livro || !relacoes)
        throw TErroImportacao("o arquivo não é uma pasta de trabalho .xlsx (falta xl/workbook.xml)");
    const pugi::xml_document docRel = Xml(*relacoes, "xl/_rels/workbook.xml.rels");
    std::map<std::string, std::string, std::less<>> alvos;
    for (const pugi::xml_node& r : docRel.first_child().children())
        if (Local(r) == "Relationship")
            alvos[std::string(Atributo(r, "Id"))] = Atributo(r, "Target");
    const pugi::xml_document docLivro = Xml(*livro, "xl/workbook.xml");
    std::vector<FolhaXlsx> folhas;
    for (const pugi::xml_node& s : Filho(docLivro.first_child(), "sheets").children()) {
        if (Local(s) != "sheet")
            continue;
        const auto alvo = alvos.find(Atributo(s, "id"));
        if (alvo == alvos.end())
            throw TErroImportacao("folha \"" + Citacao(Atributo(s, "name")) + "\" sem parte no pacote");
        std::string parte = alvo->second;
        parte = parte.rfind('/', 0) == 0 ? parte.substr(1) : "xl/" + parte;
        folhas.push_back({std::string(Atributo(s, "name")), parte});
    }
    if (folhas.empty())
        throw TErroImportacao("a pasta de trabalho não tem folhas");
    return folhas;
}

// "B7" as row 6, column 1.
bool Referencia(std::string_view ref, std::size_t& linha, std::size_t& coluna) {
    std::size_t i = 0, c = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3)
        c = c * 26 + static_cast<std::size_t>(ref[i++] - 'A' + 1);
    std::size_t l = 0;
    const auto [fim, erro] = std::from_chars(ref.data() + i, ref.data() + ref.size(), l);
    if (c == 0 || erro != std::errc() || fim != ref.data() + ref.size() || l == 0)
        return false;
    linha = l - 1;
    coluna = c - 1;
    return true;
}

Grade GradeXlsx(Pacote& z, std::size_t indice) {
    const std::vector<FolhaXlsx> folhas = FolhasXlsx(z);
    if (indice >= folhas.size())
        throw TErroImportacao("a pasta de trabalho não tem a folha " + std::to_string(indice + 1));
    const FolhaXlsx& folha = folhas[indice];
    const std::string nomeFolha = Citacao(folha.nome);
    Grade grade(nomeFolha);
    std::vector<std::string> compartilhados;
    if (const auto ss = Parte(z, "xl/sharedStrings.xml")) {
        const pugi::xml_document doc = Xml(*ss, "xl/sharedStrings.xml");
        std::size_t bytes = 0;
        for (const pugi::xml_node& si : doc.first_child().children())
            if (Local(si) == "si") {
                std::string t;
                JuntarTexto(si, t, "texto compartilhado " + std::to_string(compartilhados.size()));
                bytes += t.size();
                if (bytes > kMaximoTexto)
                    throw TErroImportacao("xl/sharedStrings.xml: os textos compartilhados passam dos " +
                                          Megabytes(kMaximoTexto) + " que um levantamento usa");
                compartilhados.push_back(Limpo(std::move(t)));
            }
    }
    const auto dados = Parte(z, folha.parte);
    if (!dados)
        throw TErroImportacao("folha \"" + nomeFolha + "\": falta a parte " + Citacao(folha.parte));
    const pugi::xml_document doc = Xml(*dados, folha.parte);
    std::size_t linha = 0;
    bool primeiraLinha = true;
    for (const pugi::xml_node& row : Filho(doc.first_child(), "sheetData").children()) {
        if (Local(row) != "row")
            continue;
        std::size_t r = 0;
        const std::string_view atrR = Atributo(row, "r");
        if (atrR.empty())
            linha = primeiraLinha ? 0 : linha + 1;
        else if (std::from_chars(atrR.data(), atrR.data() + atrR.size(), r).ec != std::errc() || r == 0)
            throw TErroImportacao("folha \"" + nomeFolha + "\": linha com número inválido \"" + Citacao(atrR) + "\"");
        else
            linha = r - 1;
        primeiraLinha = false;
        std::size_t coluna = 0;
        bool primeiraCelula = true;
        for (const pugi::xml_node& c : row.children()) {
            if (Local(c) != "c")
                continue;
            const std::string_view ref = Atributo(c, "r");
            std::size_t l = linha;
            if (ref.empty())
                coluna = primeiraCelula ? 0 : coluna + 1;
            else if (!Referencia(ref, l, coluna) || l != linha)
                throw TErroImportacao("folha \"" + nomeFolha + "\", linha " + std::to_string(linha + 1) +
                                      ": referência de célula inválida \"" + Citacao(ref) + "\"");
            primeiraCelula = false;
            const std::string celula = NomeColuna(coluna) + std::to_string(linha + 1);
            const std::string_view tipo = Atributo(c, "t");
            std::string valor;
            if (const pugi::xml_node f = Filho(c, "f"); f && !Filho(c, "v") && tipo != "inlineStr") {
                grade.FormulaSemResultado(linha, coluna, Limpo(f.text().get()), celula);
                continue;
            }
            if (tipo == "inlineStr") {
                JuntarTexto(Filho(c, "is"), valor, "folha \"" + nomeFolha + "\", célula " + celula);
            } else {
                valor = Filho(c, "v").text().get();
                if (tipo == "s") {
                    std::size_t k = 0;
                    const auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), k);
                    if (erro != std::errc() || fim != valor.data() + valor.size() || k >= compartilhados.size())
                        throw TErroImportacao("folha \"" + nomeFolha + "\", célula " + celula +
                                              ": texto compartilhado inexistente (" + Citacao(valor) + ")");
                    valor = compartilhados[k];
                }
            }
            grade.Por(linha, coluna, Limpo(std::move(valor)), celula);
        }
    }
    return grade;
}

// ---- .ods ----

pugi::xml_node PlanilhaOds(const pugi::xml_document& doc) {
    return Filho(Filho(doc.first_child(), "body"), "spreadsheet");
}

std::vector<pugi::xml_node> TabelasOds(const pugi::xml_node& planilha) {
    std::vector<pugi::xml_node> t;
    for (const pugi::xml_node& n : planilha.children())
        if (Local(n) == "table")
            t.push_back(n);
    if (t.empty())
        throw TErroImportacao("a planilha .ods não tem folhas");
    return t;
}

pugi::xml_document ConteudoOds(Pacote& z) {
    const auto mime = Parte(z, "mimetype");
    if (mime && mime->rfind("application/vnd.oasis.opendocument.spreadsheet", 0) != 0)
        throw TErroImportacao("o arquivo é um documento OpenDocument, mas não uma planilha (" + Citacao(*mime) + ")");
    const auto conteudo = Parte(z, "content.xml");
    if (!conteudo)
        throw TErroImportacao("o arquivo não é uma planilha .ods (falta content.xml)");
    return Xml(*conteudo, "content.xml");
}

std::size_t Repeticoes(const pugi::xml_node& n, std::string_view atributo, const std::string& onde) {
    const std::string_view v = Atributo(n, atributo);
    if (v.empty())
        return 1;
    std::size_t k = 0;
    const auto [fim, erro] = std::from_chars(v.data(), v.data() + v.size(), k);
    if (erro != std::errc() || fim != v.data() + v.size() || k == 0)
        throw TErroImportacao(onde + ": repetição inválida \"" + Citacao(v) + "\"");
    return k;
}

// One table row, with its repeats: the cells it fills are counted, repeats multiplied, before any is made.
void LinhaOds(const pugi::xml_node& n, Grade& grade, std::size_t& linha) {
    const std::string onde = "folha \"" + grade.Folha() + "\", linha " + std::to_string(linha + 1);
    const std::size_t repeticoesLinha = Repeticoes(n, "number-rows-repeated", onde);
    std::vector<std::pair<std::size_t, std::string>> valores;
    std::size_t bytes = 0;
    std::size_t coluna = 0;
    for (const pugi::xml_node& c : n.children()) {
        if (Local(c) != "table-cell" && Local(c) != "covered-table-cell")
            continue;
        const std::string ondeCelula = onde + ", coluna " + NomeColuna(std::min(coluna, kMaximoColunas));
        const std::size_t repeticoes = Repeticoes(c, "number-columns-repeated", ondeCelula);
        std::string valor;
        const std::string_view tipo = Atributo(c, "value-type");
        if (tipo == "float" || tipo == "percentage" || tipo == "currency")
            valor = Atributo(c, "value");
        else if (tipo == "date")
            valor = Atributo(c, "date-value");
        else if (tipo == "boolean")
            valor = Atributo(c, "boolean-value");
        else if (tipo == "time")
            valor = Atributo(c, "time-value");
        else if (const std::string_view formula = Atributo(c, "formula"); !formula.empty() && tipo.empty()) {
            if (repeticoes == 1 && repeticoesLinha == 1)
                grade.FormulaSemResultado(linha, coluna, Limpo(std::string(formula)),
                                          NomeColuna(coluna) + std::to_string(linha + 1));
        } else
            for (const pugi::xml_node& p : c.children())
                if (Local(p) == "p") {
                    if (!valor.empty())
                        valor += ' ';
                    JuntarTexto(p, valor, ondeCelula);
                }
        valor = Limpo(std::move(valor));
        // Empty cells repeated to the sheet's edge only move the column on.
        if (!valor.empty()) {
            if (repeticoes > kMaximoColunas || coluna + repeticoes > kMaximoColunas)
                throw TErroImportacao(ondeCelula + ": além das " + std::to_string(kMaximoColunas) + " colunas");
            grade.Reservar(valores.size() + repeticoes, bytes + repeticoes * valor.size(),
                           "a linha " + std::to_string(linha + 1));
            for (std::size_t k = 0; k < repeticoes; ++k)
                valores.emplace_back(coluna + k, valor);
            bytes += repeticoes * valor.size();
        }
        coluna += std::min(repeticoes, kMaximoColunas);
    }
    if (!valores.empty()) {
        if (repeticoesLinha > kMaximoLinhas || linha + repeticoesLinha > kMaximoLinhas)
            throw TErroImportacao(onde + ": " + std::to_string(repeticoesLinha) + " repetições passam das " +
                                  std::to_string(kMaximoLinhas) + " linhas que um levantamento usa");
        // Both factors are bounded (rows and columns of a survey): their product cannot overflow.
        const std::string causa = "a linha " + std::to_string(linha + 1) + " repetida " +
                                  std::to_string(repeticoesLinha) + " vezes, com " + std::to_string(valores.size()) +
                                  " células,";
        grade.Reservar(valores.size() * repeticoesLinha, bytes * repeticoesLinha, causa);
        for (std::size_t k = 0; k < repeticoesLinha; ++k)
            for (const auto& [col, v] : valores)
                grade.Por(linha + k, col, v, NomeColuna(col) + std::to_string(linha + k + 1));
    }
    linha += std::min(repeticoesLinha, kMaximoLinhas);
}

// The rows of a table, inside header rows and row groups nested to any depth the format allows: the groups open
// are an explicit stack, bounded by kMaximoAninhamento.
void LinhasOds(const pugi::xml_node& tabela, Grade& grade) {
    std::size_t linha = 0;
    std::vector<pugi::xml_node> pilha{tabela.first_child()};
    while (!pilha.empty()) {
        pugi::xml_node& n = pilha.back();
        if (!n) {
            pilha.pop_back();
            continue;
        }
        const pugi::xml_node atual = n;
        n = n.next_sibling();
        const std::string_view nome = Local(atual);
        if (nome == "table-header-rows" || nome == "table-row-group" || nome == "table-rows") {
            if (pilha.size() >= kMaximoAninhamento)
                throw TErroImportacao("folha \"" + grade.Folha() + "\": grupos de linhas aninhados em mais de " +
                                      std::to_string(kMaximoAninhamento) + " níveis");
            pilha.push_back(atual.first_child());
        } else if (nome == "table-row") {
            LinhaOds(atual, grade, linha);
        }
    }
}

} // namespace

std::vector<std::string> FolhasDaPlanilha(std::string_view conteudo, bool ods) {
    Pacote z = AbrirZip(conteudo, ods ? ".ods" : ".xlsx");
    std::vector<std::string> nomes;
    if (ods) {
        const pugi::xml_document doc = ConteudoOds(z);
        for (const pugi::xml_node& t : TabelasOds(PlanilhaOds(doc)))
            nomes.emplace_back(Atributo(t, "name"));
    } else {
        for (const FolhaXlsx& f : FolhasXlsx(z))
            nomes.push_back(f.nome);
    }
    return nomes;
}

namespace {

Grade GradeDaFolha(std::string_view conteudo, bool ods, std::size_t indice) {
    Pacote z = AbrirZip(conteudo, ods ? ".ods" : ".xlsx");
    if (!ods)
        return GradeXlsx(z, indice);
    const pugi::xml_document doc = ConteudoOds(z);
    const std::vector<pugi::xml_node> tabelas = TabelasOds(PlanilhaOds(doc));
    if (indice >= tabelas.size())
        throw TErroImportacao("a planilha não tem a folha " + std::to_string(indice + 1));
    Grade grade(Citacao(Atributo(tabelas[indice], "name")));
    LinhasOds(tabelas[indice], grade);
    return grade;
}

} // namespace

std::string NomeColunaPlanilha(std::size_t coluna) {
    return NomeColuna(coluna);
}

std::string TextoDaFolha(std::string_view conteudo, bool ods, std::size_t indice) {
    return GradeDaFolha(conteudo, ods, indice).Texto();
}

TLevantamentoFolha LevantamentoDaFolha(std::string_view conteudo, bool ods, std::size_t indice) {
    return GradeDaFolha(conteudo, ods, indice).Levantamento();
}

namespace {

// libxlsxwriter's failures in the user's words: a file error carries the system's cause in errno, which names
// the disk that filled or the limit that was reached.
std::string MotivoPlanilha(lxw_error erro, int causa) {
    switch (erro) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return MotivoErro(ENOMEM);
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return causa != 0 ? MotivoErro(causa) : std::string("falha ao compactar a planilha");
    default:
        return "falha ao montar a planilha (" + std::to_string(static_cast<int>(erro)) + ")";
    }
}

// libxlsxwriter writes numbers with 16 significant digits, which does not bring every double back: each number
// cell of the finished package is given the shortest text that reads back the same double (17 digits at most).
// Returns 0, or the errno-like cause of a failure.
int NumerosExatos(const std::string& pacote, const std::vector<TFolhaSaida>& folhas) {
    int erro = 0;
    zip_t* z = zip_open(pacote.c_str(), 0, &erro);
    if (!z)
        return EIO;
    std::vector<std::string> novos; // alive until zip_close reads them
    novos.reserve(folhas.size());
    for (std::size_t f = 0; f < folhas.size(); ++f) {
        std::map<std::string, double> numeros;
        for (std::size_t l = 0; l < folhas[f].Linhas.size(); ++l)
            for (std::size_t c = 0; c < folhas[f].Linhas[l].size(); ++c)
                if (const double* v = std::get_if<double>(&folhas[f].Linhas[l][c]))
                    numeros[NomeColuna(c) + std::to_string(l + 2)] = *v;
        if (numeros.empty())
            continue;
        const std::string nome = "xl/worksheets/sheet" + std::to_string(f + 1) + ".xml";
        const zip_int64_t i = zip_name_locate(z, nome.c_str(), 0);
        zip_stat_t st;
        zip_stat_init(&st);
        if (i < 0 || zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
            zip_discard(z);
            return EIO;
        }
        std::string xml(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* arquivo = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        const zip_int64_t lidos = arquivo ? zip_fread(arquivo, xml.data(), st.size) : -1;
        if (arquivo)
            zip_fclose(arquivo);
        pugi::xml_document doc;
        if (lidos != static_cast<zip_int64_t>(st.size) ||
            !doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration)) {
            zip_discard(z);
            return EIO;
        }
        for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row"))
            for (pugi::xml_node c : row.children("c"))
                if (const auto n = numeros.find(c.attribute("r").value()); n != numeros.end() && c.child("v"))
                    c.child("v").text().set(NumeroExato(n->second).c_str());
        std::ostringstream saida;
        doc.save(saida, "", pugi::format_raw, pugi::encoding_utf8);
        novos.push_back(saida.str());
        zip_source_t* fonte = zip_source_buffer(z, novos.back().data(), novos.back().size(), 0);
        if (!fonte || zip_file_replace(z, static_cast<zip_uint64_t>(i), fonte, 0) < 0) {
            if (fonte)
                zip_source_free(fonte);
            zip_discard(z);
            return EIO;
        }
    }
    errno = 0;
    if (zip_close(z) != 0) {
        const int causa = errno != 0 ? errno : EIO;
        zip_discard(z);
        return causa;
    }
    return 0;
}

} // namespace

void GravarXlsx(const std::string& caminho, const std::vector<TFolhaSaida>& folhas) {
    // The workbook's parts and the workbook itself are built in a private scratch folder beside the target, never
    // in the system's temporary folder: a full disk or a file-size limit fails the export here, with the target's
    // name, and the finished bytes go to the one atomic writer, which replaces the target whole or leaves it.
    int erroPasta = 0;
    const std::string pasta = CriarPastaRascunho(caminho, erroPasta);
    if (pasta.empty())
        throw std::runtime_error(MensagemNaoGravou(caminho, erroPasta));
    struct Apagar {
        std::string pasta;
        ~Apagar() { RemoverPastaRascunho(pasta); }
    } apagar{pasta};
    const std::string rascunho = pasta + "/planilha.xlsx";
    lxw_workbook_options opcoes{};
    opcoes.tmpdir = const_cast<char*>(pasta.c_str());
    errno = 0;
    lxw_workbook* livro = workbook_new_opt(rascunho.c_str(), &opcoes);
    if (!livro)
        throw std::runtime_error(MensagemNaoGravou(caminho, errno != 0 ? errno : ENOMEM));
    lxw_format* negrito = workbook_add_format(livro);
    format_set_bold(negrito);
    for (const TFolhaSaida& f : folhas) {
        lxw_worksheet* folha = workbook_add_worksheet(livro, f.Nome.c_str());
        if (!folha) {
            workbook_close(livro);
            throw std::runtime_error("Não foi possível gravar o arquivo " + caminho + ": nome de folha inválido (" +
                                     f.Nome + ").");
        }
        for (std::size_t c = 0; c < f.Cabecalho.size(); ++c) {
            worksheet_write_string(folha, 0, static_cast<lxw_col_t>(c), f.Cabecalho[c].c_str(), negrito);
            worksheet_set_column(folha, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 std::max<double>(10, static_cast<double>(f.Cabecalho[c].size()) + 2), nullptr);
        }
        for (std::size_t l = 0; l < f.Linhas.size(); ++l)
            for (std::size_t c = 0; c < f.Linhas[l].size(); ++c) {
                const auto linha = static_cast<lxw_row_t>(l + 1);
                const auto coluna = static_cast<lxw_col_t>(c);
                if (const double* v = std::get_if<double>(&f.Linhas[l][c]))
                    worksheet_write_number(folha, linha, coluna, *v, nullptr);
                else if (const std::string* t = std::get_if<std::string>(&f.Linhas[l][c]))
                    worksheet_write_string(folha, linha, coluna, t->c_str(), nullptr);
            }
    }
    errno = 0;
    const lxw_error erro = workbook_close(livro);
    const int causa = errno;
    if (erro != LXW_NO_ERROR)
        throw std::runtime_error("Não foi possível gravar o arquivo " + caminho + ": " + MotivoPlanilha(erro, causa) +
                                 ".");
    if (const int falha = NumerosExatos(rascunho, folhas))
        throw std::runtime_error(MensagemNaoGravou(caminho, falha));
    int erroLeitura = 0;
    const std::optional<std::string> bytes = LerArquivoRegular(rascunho, std::uint64_t{1} << 31, &erroLeitura);
    if (!bytes)
        throw std::runtime_error(MensagemNaoGravou(caminho, erroLeitura));
    if (const int falha = GravarArquivoAtomicamente(caminho, *bytes))
        throw std::runtime_error(MensagemNaoGravou(caminho, falha));
}

} // namespace sulvo
