// Printing: the selected songs (else the current song) as one job on the printer that the page set-up shares.
#include "vellorinappdelegate.h"

#include "dialogs.h"
#include "prefs.h"
#include "songdisplay.h"
#include "songsprintview.h"
#include "songviewviewcontroller.h"
#include "textfile.h"

#include <QFileInfo>
#include <QPrinter>

#include <utility>

QPrinter &VellorinAppDelegate::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void VellorinAppDelegate::runPageLayout()
{
    m_dialogs.runPageSetup(printer());
}

void VellorinAppDelegate::printDocument()
{
    passChosenSongs([this, shown = m_currentSong](const QList<PrintItem> &items) { printSongs(items, shown); });
}

void VellorinAppDelegate::printSongs(QList<PrintItem> items, const SongPtr &shown)
{
    if (items.isEmpty() && shown)
        items.append({shown, std::nullopt});
    if (items.isEmpty())
        return;

    QPrinter &job = printer();
    // Named after the song printed, which need not be the one shown; several songs make a job of no one title.
    job.setDocName(items.size() == 1 ? items.first().song->title() : QString());
    if (!m_dialogs.runPrintPanel(job))
        return;
    std::optional<ShownSong> inView;
    if (m_songViewViewController && m_songViewViewController->song()) {
        const SongDisplay &view = m_songViewViewController->songView();
        inView = ShownSong{m_songViewViewController->song(),
                           {view.transpose(), view.allChordsFlat(), view.allChordsSharp()}};
    }
    SongsPrintView songs(items, inView, *m_prefs);
    if (!printOrTell(songs, job))
        renewPrinter();
    // After two or more songs the store's review request would come here; there is no application store here.
}

bool VellorinAppDelegate::printOrTell(SongsPrintView &songs, QPrinter &job)
{
    const QString file = job.outputFormat() == QPrinter::PdfFormat ? job.outputFileName() : QString();
    QString why;
    if (file.isEmpty()) {
        const bool printed = songs.print(job, &why);
        if (!printed)
            reportFailure(tr("The songs could not be printed."), why, QString());
        return printed;
    }
    // A PDF file is printed beside the one it replaces and takes its place only when it is whole: a job that
    // fails (a full disk) leaves the old file as it was.
    pauseWatchingForWriteTo(file);
    bool replaced = false;
    const bool printed = TextFile::writeMadeFile(
        file,
        [&](const QString &temporaryPath, QString *whyNot) {
            job.setOutputFileName(temporaryPath);
            return songs.print(job, whyNot);
        },
        &why, &replaced);
    job.setOutputFileName(file);
    if (!printed)
        reportFailure(tr("The songs could not be printed."), why,
                      replaced
                          ? tr("The file \u201c%1\u201d was replaced all the same.").arg(QFileInfo(file).fileName())
                          : tr("Nothing on disk was changed."));
    return printed;
}

void VellorinAppDelegate::renewPrinter()
{
    // A PDF job cut off by a full disk leaves the printer's output stream failed, and every later job with it would
    // be cut off too: the next job takes a printer of its own with the same page set-up and output.
    const std::unique_ptr<QPrinter> failed = std::exchange(m_printer, nullptr);
    QPrinter &fresh = printer();
    fresh.setPageLayout(failed->pageLayout());
    fresh.setColorMode(failed->colorMode());
    fresh.setOutputFormat(failed->outputFormat());
    if (failed->outputFormat() == QPrinter::PdfFormat)
        fresh.setOutputFileName(failed->outputFileName());
    else
        fresh.setPrinterName(failed->printerName());
}
