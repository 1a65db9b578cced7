// Reading a song file's text and scanning it, on whichever thread asks.
#include "songfilecontent.h"

#include "song.h"
#include "textfile.h"

#include <utility>

SongFileContent SongFileContent::read(const QString &path, qint64 expectedSize)
{
    SongFileContent content;
    content.text =
        TextFile::readFromDisk(path, expectedSize, TextFile::LastResort::Latin1, &content.error, &content.stamp);
    // A file that could not be opened: the stamp of whatever stands there, if anything.
    if (!content.stamp.exists())
        content.stamp = FileStamp::of(path);
    if (content.text) {
        content.metadata = SongMetadataScan(*content.text);
        content.key = Song::keyOfReadText(content.metadata, *content.text);
        content.tags = content.metadata.tags();
    }
    return content;
}

std::optional<QString> SongFileContent::takeText()
{
    // The text may share the room of the thread that read it, sized for the longest text read there.
    if (text)
        text->squeeze();
    return std::exchange(text, std::nullopt);
}

void SongFileContent::leaveTextToFile()
{
    // The key was worked out with the read, from a directive or the first chords; a title is not.
    if (!text)
        return;
    if (metadata.title().isEmpty()) {
        // The song takes its title from the text: squeezed here, on the thread that read it, the text leaves the
        // thread's room free for its next read.
        text->squeeze();
        return;
    }
    text.reset();
    textLeftToFile = true;
}
