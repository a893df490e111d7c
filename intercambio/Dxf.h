#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// DXF drawings both ways, in the ASCII form of release 12 that every CAD program reads and writes. Coordinates
// are doubles written with 17 significant digits: a surveyed section placed at its true elevation (or a drawing
// in georeferenced coordinates) keeps every millimetre.
namespace sulvo {

struct TPontoDxf {
    double X = 0;
    double Y = 0;
    double Z = 0; // read from drawings only: a 3D line's elevation
};

struct TCamadaDxf {
    std::string Nome;
    int Cor = 7; // AutoCAD colour index
};

struct TPolilinhaDxf {
    std::string Camada;
    std::vector<TPontoDxf> Pontos;
};

struct TTextoDxf {
    std::string Camada;
    TPontoDxf Posicao; // the text's insertion point: its baseline's centre when Centralizado
    double Altura = 0.1;
    double Rotacao = 0; // degrees
    bool Centralizado = true;
    std::string Texto; // UTF-8; written as the drawing's code page (ANSI_1252)
};

struct TDesenhoDxf {
    // A wide section drawn with its heights stretched: drawn Y = base + (true Y − base) × ExageroVertical. Written in
    // the header as $USERR1 (the factor) and $USERR2 (the base), so that the section line reads back true.
    double ExageroVertical = 1;
    double BaseExagero = 0;
    std::vector<TCamadaDxf> Camadas;
    std::vector<TPolilinhaDxf> Polilinhas; // two points make a LINE, more a POLYLINE
    std::vector<TTextoDxf> Textos;
};

// The drawing as DXF text (R12, CRLF-free, Windows-1252 texts).
std::string EscreverDxf(const TDesenhoDxf& desenho);

// The drawing units a DXF may declare in $INSUNITS, by code, with their length in metres; nothing for a code
// without a length (0, unitless) or one no survey is drawn in.
std::optional<double> MetrosPorUnidadeDxf(int insunits);
// The unit's name in words ("milímetros") and the short name the command line takes ("mm"); empty for none.
std::string NomeUnidadeDxf(int insunits);
std::string SiglaUnidadeDxf(int insunits);
// The $INSUNITS code of "mm", "cm", "m", "in" or "ft"; nothing for another text.
std::optional<int> UnidadeDxfDaSigla(std::string_view sigla);

// A line of the drawing that could be a surveyed section: an open or closed LWPOLYLINE, POLYLINE (2D or 3D) or
// ARC, or a chain of LINEs on one layer joined end to start. Arcs and polyline bulges are divided into chords.
struct TCandidatoDxf {
    std::string Tipo; // "LWPOLYLINE", "POLYLINE", "ARC" or "LINE"
    std::string Camada;
    std::size_t Linha = 0; // line of the file where it starts
    std::vector<TPontoDxf> Pontos;
    double Comprimento = 0; // along the line (in plan for a 3D line), drawing units
    // A surveyed 3D line (a 3D polyline, or vertices at different Z): station along it in plan, elevation its Z.
    bool Tridimensional = false;
    bool Fechada = false;                  // ends where it starts: a frame or an outline rather than a ground line
    std::size_t Ordem = 0;                 // 1 for the first line of its layer in the file, 2 for the next…
    std::vector<std::size_t> LinhasPontos; // the file line of the vertex (or arc) each point comes from
};

// LINEs of one layer joined end to start into chains, each grown from the first free line in file order; a line
// that meets none is a chain of its own. `visitas`, when given, receives the end points looked at, the work the
// joining took (linear in the number of lines).
std::vector<TCandidatoDxf> EncadearLinhasDxf(const std::vector<TCandidatoDxf>& linhas, std::size_t* visitas = nullptr);

// What a drawing holds for a survey: its candidates, most likely first (the program's own section layer, then
// open lines before closed ones, the longest first, the program's annotation layers last), and the unit it
// declares.
struct TLeituraDxf {
    std::vector<TCandidatoDxf> Candidatos;
    int Unidades = -1; // $INSUNITS as read; -1 when the header does not say
    // The vertical exaggeration the program's own drawing states ($USERR1 above 1, base $USERR2); already taken out
    // of the lines of its section layer SECAO.
    double ExageroVertical = 1;
};

// Reads the drawing's header and ENTITIES section. Arcs and bulges become chords that stray at most 1 cm from the
// arc, in a drawing of `metrosPorUnidade` (the declared unit when not given, metres when none is declared).
// Throws TErroImportacao naming the line, entity and layer of a malformed group.
TLeituraDxf LerDesenhoDxf(std::string_view texto, std::optional<double> metrosPorUnidade = std::nullopt);

// The $INSUNITS of the drawing's header, -1 when it does not say; read before the entities, whose arcs need it.
int UnidadesDoDesenhoDxf(std::string_view texto);

// The candidates alone, as LerDesenhoDxf orders them.
std::vector<TCandidatoDxf> LerCandidatosDxf(std::string_view texto);

// A candidate as raw (station, elevation) pairs in metres, no section frame: X and Y of a line drawn as a profile,
// distance along it in plan and Z of a 3D line. The ground profile of a canal route reads the same way.
std::vector<std::pair<double, double>> PerfilDoCandidato(const TCandidatoDxf& c, double metrosPorUnidade);

// "LWPOLYLINE nº 2 da camada SECAO (linha 120 do DXF)": how the messages and the list name a candidate.
std::string NomeCandidatoDxf(const TCandidatoDxf& c);

} // namespace sulvo
