#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <utility>
#include <variant>

#include "DurableFile.h"
#include "JournalFormat.h"
#include "NameMill/Journal.h"

namespace NameMill {

namespace {

using Json = nlohmann::json;

// A value the reader looks at; containers and booleans are all `std::monostate` to it.
using Scalar = std::variant<std::monostate, std::int64_t, std::uint64_t, std::string>;

// Decodes the journal event by event as the JSON parser reads the text, so that a journal of a
// million moves is held as its moves only, never as a tree of JSON values. Decides exactly as
// the whole JSON value would: a member given twice counts with its last value, members it does
// not know are passed over whatever they hold, and a move that is wrong makes the journal wrong
// unless a later "moves" replaces the list it is in.
class JournalReader final : public nlohmann::json_sax<Json> {
public:
    std::optional<Journal> journal() && {
        if (!isTamsel_ || !versionIsOurs_ || !action_ || !state_ || moves_ != Moves::valid) return std::nullopt;
        return Journal{*action_, *state_, std::move(records_)};
    }

    bool null() override { return scalar({}); }
    bool boolean(bool) override { return scalar({}); }
    bool number_integer(number_integer_t number) override { return scalar(std::int64_t{number}); }
    bool number_unsigned(number_unsigned_t number) override { return scalar(std::uint64_t{number}); }
    bool number_float(number_float_t, const string_t&) override { return scalar({}); }
    bool string(string_t& text) override { return scalar(std::move(text)); }
    bool binary(binary_t&) override { return scalar({}); }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool key(string_t& name) override {
        if (skipUntil_) return true;
        member_ = memberNamed(name);
        return true;
    }

private:
    // Containers open: 1 in the journal object, 2 in its list of moves, 3 in a move.
    enum Depth : std::size_t { outside, inJournal, inMoves, inMove };
    enum class Member { journal, version, action, state, moves, from, to, device, inode, other };
    enum class Moves { missing, reading, valid, wrong };

    static Member memberNamed(std::string_view name) {
        using enum Member;
        static constexpr std::pair<std::string_view, Member> members[] = {
            {"journal", journal}, {"version", version}, {"action", action}, {"state", state}, {"moves", moves},
            {"from", from},       {"to", to},           {"device", device}, {"inode", inode}};
        for (const auto& [named, member] : members)
            if (name == named) return member;
        return other;
    }

    bool open(bool isObject) {
        if (!skipUntil_) {
            switch (depth_) {
                case outside:
                    if (!isObject) return false;  // no journal, whatever follows
                    break;
                case inJournal:
                    if (!isObject && member_ == Member::moves)
                        beginMoves();
                    else
                        skip();
                    break;
                case inMoves:
                    if (isObject)
                        beginMove();
                    else
                        skip();
                    break;
                default:
                    skip();
            }
        }
        ++depth_;
        return true;
    }

    // A container where the reader wants something else counts as that wrong value, and nothing
    // in it matters.
    void skip() {
        scalar({});
        skipUntil_ = depth_;
    }

    bool close() {
        --depth_;
        if (skipUntil_) {
            if (depth_ == *skipUntil_) skipUntil_.reset();
            return true;
        }
        if (depth_ == inMoves) endMove();
        if (depth_ == inJournal && moves_ == Moves::reading) moves_ = Moves::valid;
        return true;
    }

    bool scalar(Scalar value) {
        if (skipUntil_) return true;
        switch (depth_) {
            case outside:
                return false;
            case inJournal:
                journalMember(std::move(value));
                return true;
            case inMoves:
                wrongMoves();  // a move that is no object
                return true;
            default:
                moveMember(std::move(value));
                return true;
        }
    }

    void journalMember(Scalar value) {
        const auto* text = std::get_if<std::string>(&value);
        switch (member_) {
            case Member::journal:
                isTamsel_ = text && *text == journalFormatName;
                break;
            case Member::version:
                versionIsOurs_ = value == Scalar(std::int64_t{journalFormatVersion}) ||
                                 value == Scalar(std::uint64_t{journalFormatVersion});
                break;
            case Member::action:
                action_ = text ? actionFrom(*text) : std::nullopt;
                break;
            case Member::state:
                state_ = text ? stateFrom(*text) : std::nullopt;
                break;
            case Member::moves:
                wrongMoves();
                break;
            default:
                break;
        }
    }

    void moveMember(Scalar value) {
        auto* text = std::get_if<std::string>(&value);
        const auto* number = std::get_if<std::uint64_t>(&value);
        switch (member_) {
            case Member::from:
                from_ = text ? absolutePathFromJson(std::move(*text)) : std::nullopt;
                break;
            case Member::to:
                to_ = text ? absolutePathFromJson(std::move(*text)) : std::nullopt;
                break;
            case Member::device:
                device_ = number ? std::optional(*number) : std::nullopt;
                break;
            case Member::inode:
                inode_ = number ? std::optional(*number) : std::nullopt;
                break;
            default:
                break;
        }
    }

    void beginMoves() {
        moves_ = Moves::reading;
        records_ = {};
    }

    void wrongMoves() {
        moves_ = Moves::wrong;
        records_ = {};
    }

    void beginMove() {
        from_ = to_ = std::nullopt;
        device_ = inode_ = std::nullopt;
    }

    void endMove() {
        if (moves_ != Moves::reading) return;
        if (!from_ || !to_ || !device_ || !inode_) return wrongMoves();
        RenameRecord move{std::move(*from_), std::move(*to_),
                          FileIdentity{static_cast<dev_t>(*device_), static_cast<ino_t>(*inode_)}};
        if (!staysInItsFolder(move)) return wrongMoves();
        records_.push_back(std::move(move));
    }

    std::size_t depth_ = outside;
    std::optional<std::size_t> skipUntil_;  // inside a value of no interest that began at this depth
    Member member_ = Member::other;         // the member whose value comes next

    bool isTamsel_ = false;
    bool versionIsOurs_ = false;
    std::optional<JournalAction> action_;
    std::optional<JournalState> state_;
    Moves moves_ = Moves::missing;
    std::vector<RenameRecord> records_;

    std::optional<std::string> from_, to_;
    std::optional<std::uint64_t> device_, inode_;
};

// A file descriptor read in pieces for the JSON parser. A read error throws, which ends the
// parse; `blank` stays true while every byte read is JSON white space.
class DescriptorInput final : public std::streambuf {
public:
    DescriptorInput(int fd, const std::filesystem::path& file) : fd_(fd), file_(file) {}

    bool blank() const { return blank_; }

protected:
    int_type underflow() override {
        ssize_t count;
        while ((count = ::read(fd_, buffer_.data(), buffer_.size())) < 0)
            if (errno != EINTR) Renamer::throwErrno(file_);
        if (count == 0) return traits_type::eof();
        const auto end = buffer_.data() + count;
        blank_ = blank_ && std::all_of(buffer_.data(), end,
                                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        setg(buffer_.data(), buffer_.data(), end);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    int fd_;
    const std::filesystem::path& file_;
    std::array<char, 1 << 16> buffer_;
    bool blank_ = true;
};

}  // namespace

std::optional<Journal> decodeJournal(std::string_view text) {
    JournalReader reader;
    if (!Json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
    return std::move(reader).journal();
}

std::optional<Journal> readJournal(int fd, const std::filesystem::path& file, const std::optional<Journal>& whenBlank) {
    DescriptorInput input(fd, file);
    std::istream stream(&input);
    JournalReader reader;
    if (!Json::sax_parse(stream, &reader)) return input.blank() ? whenBlank : std::nullopt;
    return std::move(reader).journal();
}

}  // namespace NameMill
