// The user defaults, kept by QSettings in the desktop's native store and written on a thread of their own.
#include "userdefaults.h"

#include "backgroundwriter.h"
#include "log.h"

#include <QHash>
#include <QSettings>

#include <memory>
#include <mutex>
#include <optional>

namespace {

std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vellorin"),
                                       QStringLiteral("vellorin"));
}

// The values as this process knows them, read once. A change is written on the writer's thread: QSettings syncs its
// file (a lock file, two synced writes and a rename) in the turn after every change, and the current song's path
// changes at every step through the songs.
class Store
{
public:
    Store()
    {
        const std::unique_ptr<QSettings> settings = openSettings();
        for (const QString &key : settings->allKeys())
            m_values.insert(key, settings->value(key));
    }

    QVariant value(const QString &key, const QVariant &fallback) const { return m_values.value(key, fallback); }
    bool contains(const QString &key) const { return m_values.contains(key); }

    // The value set, or removed when nullopt.
    void change(const QString &key, const std::optional<QVariant> &value)
    {
        if (value)
            m_values.insert(key, *value);
        else
            m_values.remove(key);
        {
            const std::lock_guard lock(m_mutex);
            m_unwritten.insert(key, value);
        }
        writer().write([this] { return writeUnwritten(); });
    }

    void synchronize()
    {
        if (!m_writer)
            return;
        // Changes a failed write left wait for one more try.
        if (m_writer->finish() || !hasUnwritten())
            return;
        m_writer->write([this] { return writeUnwritten(); });
        m_writer->finish();
    }

private:
    bool hasUnwritten()
    {
        const std::lock_guard lock(m_mutex);
        return !m_unwritten.isEmpty();
    }

    BackgroundWriter &writer()
    {
        if (!m_writer) {
            // A full disk fails every write: told once until a write works again.
            m_writer =
                std::make_unique<BackgroundWriter>([failing = false](const BackgroundWriter::Outcome &outcome) mutable {
                    if (!outcome.written && !failing)
                        Log::write(QStringLiteral("Could not write the user defaults to %1").arg(outcome.path));
                    failing = !outcome.written;
                });
        }
        return *m_writer;
    }

    // On the writer's thread. Takes every change not written yet, so that a write replaced before it began loses
    // none; QSettings keeps the values of the file that this process did not change.
    BackgroundWriter::Outcome writeUnwritten()
    {
        QHash<QString, std::optional<QVariant>> changes;
        {
            const std::lock_guard lock(m_mutex);
            changes.swap(m_unwritten);
        }
        BackgroundWriter::Outcome outcome;
        // The write before took these changes too.
        if (changes.isEmpty()) {
            outcome.written = true;
            return outcome;
        }
        const std::unique_ptr<QSettings> settings = openSettings();
        for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
            if (change.value())
                settings->setValue(change.key(), *change.value());
            else
                settings->remove(change.key());
        }
        settings->sync();
        outcome.path = settings->fileName();
        outcome.written = settings->status() == QSettings::NoError;
        if (!outcome.written)
            takeBackUnwritten(changes);
        return outcome;
    }

    // Changes a write failed to make wait for the next write, unless changed again since.
    void takeBackUnwritten(const QHash<QString, std::optional<QVariant>> &changes)
    {
        const std::lock_guard lock(m_mutex);
        for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
            if (!m_unwritten.contains(change.key()))
                m_unwritten.insert(change.key(), change.value());
        }
    }

    QHash<QString, QVariant> m_values;
    std::mutex m_mutex;
    // Guarded by m_mutex: shared with the writer's thread.
    QHash<QString, std::optional<QVariant>> m_unwritten;
    // Last, so that it is destroyed first: it makes the write still waiting while the changes live.
    std::unique_ptr<BackgroundWriter> m_writer;
};

Store &store()
{
    static Store values;
    return values;
}

} // namespace

QVariant UserDefaults::value(const QString &key, const QVariant &fallback)
{
    return store().value(key, fallback);
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    store().change(key, value);
}

bool UserDefaults::contains(const QString &key)
{
    return store().contains(key);
}

void UserDefaults::remove(const QString &key)
{
    store().change(key, std::nullopt);
}

void UserDefaults::synchronize()
{
    store().synchronize();
}
