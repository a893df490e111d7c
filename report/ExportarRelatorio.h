#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <memory>

class QTextDocument;

// A finished report taken away from the window: written as PDF, or as one HTML file that carries its pictures.
// None of it needs a widget or a printer (Qt GUI alone: the text layout, the painter and the PDF writer), so
// sulvo-calc writes reports the same way without linking the window's libraries; printing is the report
// window's.
namespace sulvo {

// Margins of the report's pages on every side, printed or written as PDF, in millimetres.
inline constexpr double kMargemRelatorioMm = 20.0;

// The report's HTML laid out as the viewer shows it, with every picture it names (IMG SRC) taken from `imagens`
// (the report's own chart, held in memory), else loaded from `pasta` when the name is relative, or from its own
// path when absolute.
std::unique_ptr<QTextDocument> DocumentoRelatorio(const QString& html, const QString& pasta,
                                                  const QHash<QString, QImage>& imagens = {});

// The same print on A4 paper into the PDF file `arquivo`, laid out in memory and written by the atomic writer
// (no scratch file anywhere). False when the file cannot be written, with `erro` the whole sentence in
// Portuguese naming the file and the cause ("Não foi possível gravar o arquivo X: disco cheio.").
bool SalvarRelatorioPdf(const QTextDocument& documento, const QString& arquivo, QString& erro);

// The report's HTML with every picture embedded as a data URI (the chart as PNG, the JPEG banner as it is)
// and its encoding declared, so the one file can be mailed or opened anywhere. Pictures are found as by
// DocumentoRelatorio.
QString HtmlAutonomo(const QString& html, const QString& pasta, const QHash<QString, QImage>& imagens = {});
bool SalvarRelatorioHtml(const QString& html, const QString& pasta, const QString& arquivo, QString& erro,
                         const QHash<QString, QImage>& imagens = {});

} // namespace sulvo
