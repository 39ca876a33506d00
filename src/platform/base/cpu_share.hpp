#pragma once

namespace qm {

/// The CPU that the calling thread has used, in ms. Unlike real time it stands still while the thread waits for a core.
double threadCpuMs();

/// The CPU that the calling thread spends inside a piece of code, less its calls out of it. A stand-in for a peer that
/// runs in the client's thread (a web page, a remote service) keeps one, so that what the client itself costs can be
/// told apart from it.
class CpuShare {
public:
    /// Counts until the end of its scope; inside another, or inside a call out of the piece, it counts once.
    class Inside {
    public:
        explicit Inside(CpuShare& share) : _share(share), _was(share.set(true)) {}
        ~Inside() { _share.set(_was); }
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;

    private:
        CpuShare& _share;
        bool _was;
    };

    /// Does not count until the end of its scope: a call out of the piece.
    class Outside {
    public:
        explicit Outside(CpuShare& share) : _share(share), _was(share.set(false)) {}
        ~Outside() { _share.set(_was); }
        Outside(const Outside&) = delete;
        Outside& operator=(const Outside&) = delete;

    private:
        CpuShare& _share;
        bool _was;
    };

    /// So far, the scopes still open included.
    double milliseconds() const;

private:
    /// Gives whether it was counting.
    bool set(bool counting);

    bool _counting = false;
    double _since = 0;
    double _total = 0;
};

} // namespace qm
