#include "report/ExportarRelatorio.h"

#include "common/GravacaoAtomica.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

namespace sulvo {
namespace {

// The picture names of the document: the SRC of every IMG element, quoted as the report builder writes them.
const QRegularExpression& FonteImagem() {
    static const QRegularExpression re(QStringLiteral(R"((<IMG\b[^>]*?\bSRC=")([^"]*)("))"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString CaminhoImagem(const QString& fonte, const QString& pasta) {
    const QUrl url(fonte);
    const QString nome = url.isLocalFile() ? url.toLocalFile() : fonte;
    return QDir::isAbsolutePath(nome) ? nome : QDir(pasta).filePath(nome);
}

// The finished file replaces the old one whole, or not at all; `erro` gets the sentence that says so in
// Portuguese, with the file and the cause.
bool GravarBytes(const QString& arquivo, const QByteArray& dados, QString& erro) {
    const std::string caminho = QFile::encodeName(arquivo).toStdString();
    const int causa =
        GravarArquivoAtomicamente(caminho, std::string_view(dados.constData(), static_cast<std::size_t>(dados.size())));
    if (causa != 0)
        erro = QString::fromStdString(MensagemNaoGravou(caminho, causa));
    return causa == 0;
}

} // namespace

std::unique_ptr<QTextDocument> DocumentoRelatorio(const QString& html, const QString& pasta,
                                                  const QHash<QString, QImage>& imagens) {
    auto documento = std::make_unique<QTextDocument>();
    auto it = FonteImagem().globalMatch(html);
    while (it.hasNext()) {
        const QString fonte = it.next().captured(2);
        const QImage imagem = imagens.contains(fonte) ? imagens.value(fonte) : QImage(CaminhoImagem(fonte, pasta));
        if (!imagem.isNull())
            documento->addResource(QTextDocument::ImageResource, QUrl(fonte), imagem);
    }
    documento->setHtml(html);
    return documento;
}

bool SalvarRelatorioPdf(const QTextDocument& documento, const QString& arquivo, QString& erro) {
    // Before any byte is written anywhere: a file-size limit then fails a write instead of killing the program.
    IgnorarLimiteTamanho();
    // Laid out and written in memory, then replaced as every file is: a full disk or a crash leaves the old
    // PDF whole instead of a truncated one, and a file that cannot be written is refused with its reason.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter escritor(&pdf);
        escritor.setResolution(1200);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        escritor.setPageMargins(
            QMarginsF(kMargemRelatorioMm, kMargemRelatorioMm, kMargemRelatorioMm, kMargemRelatorioMm),
            QPageLayout::Millimeter);
        escritor.setCreator(QStringLiteral("Sulvo"));
        escritor.setTitle(documento.metaInformation(QTextDocument::DocumentTitle));
        std::unique_ptr<QTextDocument> copia(documento.clone());
        copia->documentLayout()->setPaintDevice(&escritor);
        copia->setDocumentMargin(0);
        copia->setPageSize(escritor.pageLayout().paintRectPixels(escritor.resolution()).size());
        copia->print(&escritor);
    }
    if (pdf.data().isEmpty()) {
        erro = QString::fromStdString("Não foi possível gravar o arquivo " + QFile::encodeName(arquivo).toStdString() +
                                      ": o PDF não foi gerado (memória insuficiente?).");
        return false;
    }
    return GravarBytes(arquivo, pdf.data(), erro);
}

QString HtmlAutonomo(const QString& html, const QString& pasta, const QHash<QString, QImage>& imagens) {
    QString saida;
    saida.reserve(html.size() * 2);
    qsizetype inicio = 0;
    auto it = FonteImagem().globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        saida += QStringView(html).mid(inicio, m.capturedStart(2) - inicio);
        const QString caminho = CaminhoImagem(m.captured(2), pasta);
        QFile arquivo(caminho);
        const bool propria = imagens.contains(m.captured(2));
        QByteArray dados = !propria && arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
        QByteArray tipo = "image/jpeg";
        const QImage imagem = propria ? imagens.value(m.captured(2)) : QImage::fromData(dados);
        if (imagem.isNull()) {
            // A picture that is missing stays named as it was; the viewer showed nothing for it either.
            saida += m.captured(2);
        } else {
            if (!dados.startsWith("\xFF\xD8")) {
                // Not a JPEG: the chart's picture travels as PNG, which every browser shows and is far smaller.
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                imagem.save(&buffer, "PNG");
                dados = buffer.data();
                tipo = "image/png";
            }
            saida += QLatin1String("data:") + QLatin1String(tipo) + QLatin1String(";base64,") +
                     QLatin1String(dados.toBase64());
        }
        inicio = m.capturedEnd(2);
    }
    saida += QStringView(html).mid(inicio);
    // The text is written in UTF-8; without a declaration a browser would read the accents as Windows-1252.
    const qsizetype cabeca = saida.indexOf(QLatin1String("<HEAD>"), 0, Qt::CaseInsensitive);
    const QString meta = QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">");
    if (cabeca >= 0)
        saida.insert(cabeca + 6, meta);
    else
        saida.prepend(meta);
    return saida;
}

bool SalvarRelatorioHtml(const QString& html, const QString& pasta, const QString& arquivo, QString& erro,
                         const QHash<QString, QImage>& imagens) {
    IgnorarLimiteTamanho();
    return GravarBytes(arquivo, HtmlAutonomo(html, pasta, imagens).toUtf8(), erro);
}

} // namespace sulvo
