// Printing: the selected songs (else the current song) as one job on the printer that the page set-up shares.
#include "vellorinappdelegate.h"

#include "dialogs.h"
#include "prefs.h"
#include "songdisplay.h"
#include "songsprintview.h"
#include "songviewviewcontroller.h"

#include <QPrinter>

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
    if (!songs.print(job)) {
        Dialogs::Alert alert;
        alert.title = tr("The songs could not be printed.");
        alert.defaultButton = tr("OK");
        m_dialogs.runAlert(alert);
    }
    // After two or more songs the store's review request would come here; there is no application store here.
}
