#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

// How the lines of a written file end. Reading accepts both.
enum class LineEnding { Lf, CrLf };

// An INI file in the form of the profile-string routines: "[Section]" lines open sections,
// "Name=Value" lines hold values, section and value names are matched without regard to the
// case of ASCII letters, and every value is a string. Used for the settings and for the
// archive folder's index.
//
// Lines this class does not change (comments, blank lines, odd spacing, lines it cannot make
// sense of) are written back exactly as they were read, so a hand-edited file keeps its
// shape. When a name occurs more than once in a section, the first one counts, for reading
// and for writing. A section may be split over several "[Section]" lines; a new value goes
// to its first part.
//
// Values with leading or trailing blanks, line breaks or a leading double quote are written
// in double quotes with \\, \", \n and \r escapes, so that every string reads back as it was
// written; a value that a person wrote in double quotes reads without them.
class IniFile {
public:
    // Larger files are not read (nor replaced): many times the index of a drive's whole
    // archive folder.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    explicit IniFile(std::string path, LineEnding ending = LineEnding::Lf);

    [[nodiscard]] const std::string& path() const { return path_; }

    // Reads the file, replacing what this object holds. A missing file reads as empty. A file
    // that exists but cannot be read (or is no regular file, or is over kMaxFileBytes) also
    // reads as empty, and save() then refuses to replace it, so the values in it are not lost.
    void load();

    // Replaces what this object holds with the values of `text` (the file's content).
    void parse(std::string_view text);

    // The file's content as save() writes it.
    [[nodiscard]] std::string serialize() const;

    // The value of `name` in `section`, or nothing when there is none.
    [[nodiscard]] std::optional<std::string> value(std::string_view section,
                                                   std::string_view name) const;

    // Calls `visit` with the name and the value of every value line of `section` (all its
    // parts), in the file's order; a name given twice is visited twice.
    void forEachValue(
        std::string_view section,
        const std::function<void(std::string_view name, const std::string& value)>& visit) const;

    // Sets a value, adding the section at the end when it does not exist yet. Throws
    // std::invalid_argument for a section or value name that a line cannot hold.
    void setValue(std::string_view section, std::string_view name, std::string_view text);

    // Removes a value; true when there was one.
    bool removeValue(std::string_view section, std::string_view name);

    // True when values were set or removed since the last load() or save().
    [[nodiscard]] bool changed() const { return !changedSections_.empty(); }

    // Replaces the file atomically with serialize(): a temporary file in the same folder
    // (made when missing), flushed to the disk, then renamed over the old one. A symbolic link
    // in the file's place is itself replaced; the file it points to stays as it was. On failure the
    // old file is left as it was, and IniWriteError names the file and the changed sections.
    void save();

private:
    enum class LineKind { Other, Section, Value };
    struct Line {
        std::string Raw; // as in the file, without the line ending
        LineKind Kind = LineKind::Other;
        std::string Name;  // of the section or the value
        std::string Value; // decoded
    };

    [[nodiscard]] std::optional<std::size_t> find(std::string_view section,
                                                  std::string_view name) const;
    // Where a new value of `section` goes; nothing when the section does not exist.
    [[nodiscard]] std::optional<std::size_t> insertionPoint(std::string_view section) const;
    void noteChange(std::string_view section);
    [[noreturn]] void fail(const std::string& reason) const;

    std::string path_;
    LineEnding ending_;
    bool byteOrderMark_ = false;
    std::vector<Line> lines_;
    std::vector<std::string> changedSections_;
    std::string unreadable_; // why load() could not read an existing file
};

} // namespace vorsetta
