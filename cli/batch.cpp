#include "cli/batch.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "cli/blocks.h"

namespace hygro::cli {

// A failed read leaves the message empty, because FailureMessage words that case from the errno.
std::optional<BatchReport> HeaderOf(ReadStatus status, const Record& header,
                                    const TableSettings& settings, Layout& layout) {
    BatchReport report;
    switch (status) {
        case ReadStatus::Record:
            if (auto why = ReadLayout(header, settings, layout)) {
                report.status = BatchReport::Status::BadHeader;
                report.message = std::move(*why);
                return report;
            }
            return std::nullopt;
        case ReadStatus::End:
        case ReadStatus::Paused:
            report.status = BatchReport::Status::BadHeader;
            report.message = "the input has no header row";
            return report;
        case ReadStatus::Failed:
            report.status = BatchReport::Status::ReadFailed;
            return report;
    }
    return report;
}

namespace {

BatchReport Stream(ByteSource& source, const TableSettings& settings, const VapourTables& tables,
                   Output& output, const BatchOptions& options) {
    RecordReader reader(source, settings.input, settings.maxRecordBytes);
    Record header;
    const ReadStatus status = reader.next(header);
    Layout layout;
    if (auto end = HeaderOf(status, header, settings, layout)) return *end;
    TableConverter converter(settings, layout, tables);
    converter.header(output);
    BatchReport report;
    // Doubles as the stop signal: it returns false once the output has failed, so that the
    // conversion can end early.
    const auto progress = [&](const Totals& done) {
        if (options.progress) options.progress(done.rows, reader.bytesRead());
        return !output.failed();
    };
    const RowsEnd end = converter.convert(reader, output, report.totals, progress);
    progress(report.totals);
    // The flush stands first so that it runs however the conversion ended; behind the && a stopped
    // run would skip it.
    const bool written = output.flush() && end != RowsEnd::Stopped;
    if (end == RowsEnd::ReadFailed) {
        report.status = BatchReport::Status::ReadFailed;
    } else if (!written) {
        report.status = BatchReport::Status::WriteFailed;
    }
    return report;
}

// A block on its way: cut, converted, written, and then free for the next.
struct Slot {
    Block block;
    // Counted from 0 in input order; the writer restores the order by it.
    std::uint64_t number = 0;
    Output rows;
    Totals totals;
    bool whole = false;  // converted to its end
};

// The lists hold pointers into slots_, so that vector must not be resized. With 3 jobs there are 6
// slots, and the cutter waits while none is free, which bounds the memory. An object serves one
// run, as cutDone_ and stop_ are not reset.
class Pipeline {
  public:
    Pipeline(const TableSettings& settings, const Layout& layout, const VapourTables& tables,
             Output& output, const BatchOptions& options)
        : settings_(settings),
          layout_(layout),
          tables_(tables),
          output_(output),
          options_(options),
          slots_(2 * std::size_t{options.jobs}) {
        for (Slot& slot : slots_) free_.push_back(&slot);
    }

    // Cuts the input into blocks and has them converted and written; returns how the cutting
    // ended. Throws what a thread threw.
    ReadStatus run(BlockCutter& cutter, BatchReport& report) {
        std::vector<std::thread> threads;
        ReadStatus status = ReadStatus::End;
        // Starting a thread can throw too. Catching it here lets the threads already started be
        // stopped and joined; destroying a joinable std::thread would end the program.
        try {
            threads.emplace_back([this] { guarded([this] { write(); }); });
            for (unsigned j = 0; j < options_.jobs; ++j) {
                threads.emplace_back([this] { guarded([this] { convert(); }); });
            }
            status = cut(cutter);
        } catch (...) {
            fail(std::current_exception());
        }
        {
            const std::lock_guard lock(mutex_);
            cutDone_ = true;
        }
        changed_.notify_all();
        for (std::thread& thread : threads) thread.join();
        // After the joins no other thread is left, so the error and the writer's results are read
        // without the mutex.
        if (error_) std::rethrow_exception(error_);
        report.totals = written_;
        if (writeFailed_) report.status = BatchReport::Status::WriteFailed;
        return status;
    }

  private:
    // An exception leaving a thread's function would call std::terminate, so it is kept by fail
    // and thrown again by run.
    template <typename Work>
    void guarded(Work work) {
        try {
            work();
        } catch (...) {
            fail(std::current_exception());
        }
    }

    void fail(std::exception_ptr error) {
        {
            const std::lock_guard lock(mutex_);
            if (!error_) error_ = error;
            stop_ = true;
        }
        changed_.notify_all();
    }

    ReadStatus cut(BlockCutter& cutter) {
        for (std::uint64_t number = 0;; ++number) {
            Slot* slot;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return !free_.empty() || stop_; });
                // End rather than Failed, so that a stop caused by another thread is not reported
                // as a read error.
                if (stop_) return ReadStatus::End;
                slot = free_.back();
                free_.pop_back();
            }
            // Runs without the mutex, as reading can block for long; the slot is in no list
            // meanwhile.
            const ReadStatus status = cutter.next(slot->block);
            bytesRead_ = cutter.bytesRead();
            const std::lock_guard lock(mutex_);
            if (status != ReadStatus::Record) {
                // The unused slot goes back because the writer knows the end by all slots being
                // free.
                free_.push_back(slot);
                return status;
            }
            slot->number = number;
            todo_.push_back(slot);
            changed_.notify_all();
        }
    }

    void convert() {
        TableConverter converter(settings_, layout_, tables_);
        for (;;) {
            Slot* slot;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return !todo_.empty() || cutDone_ || stop_; });
                if (todo_.empty() || stop_) return;
                slot = todo_.front();
                todo_.pop_front();
            }
            slot->rows.clear();
            slot->totals = {};
            // The callback reads the atomic stop_ without the mutex, so a stop can end a block
            // midway; whole is then false and the writer leaves its rows out.
            slot->whole =
                ConvertBlock(converter, settings_, slot->block.bytes, slot->block.start, slot->rows,
                             slot->totals, [&](const Totals&) { return !stop_; }) == RowsEnd::End;
            {
                const std::lock_guard lock(mutex_);
                done_.push_back(slot);
            }
            changed_.notify_all();
        }
    }

    // Writes the blocks' rows in their order; the first block not converted whole ends it.
    void write() {
        for (std::uint64_t next = 0;; ++next) {
            Slot* slot = nullptr;
            {
                std::unique_lock lock(mutex_);
                // Converters finish out of order: if block 1 is done before block 0, it stays in
                // done_ until next is 1.
                const auto ready = [&] {
                    for (Slot* done : done_) {
                        if (done->number == next) slot = done;
                    }
                    return slot != nullptr;
                };
                // Testing ready first means that a block already in done_ is still taken after a
                // stop. A block being converted is in no list, so empty queues do not prove the
                // end: with 4 slots and one at a converter, free_ holds 3 and the writer waits on.
                changed_.wait(lock, [&] {
                    return ready() || stop_ ||
                           (cutDone_ && todo_.empty() && done_.empty() &&
                            free_.size() == slots_.size());
                });
                if (!slot) return;
                done_.erase(std::find(done_.begin(), done_.end(), slot));
            }
            if (!slot->whole) {
                stopAll();
                return;
            }
            // Written without the mutex, so that slow output does not hold up the lists. The
            // totals are added afterwards and so leave out a block whose write failed.
            if (!output_.write(slot->rows.text())) {
                writeFailed_ = true;
                stopAll();
                return;
            }
            written_.add(slot->totals);
            if (options_.progress) options_.progress(written_.rows, bytesRead_);
            {
                const std::lock_guard lock(mutex_);
                free_.push_back(slot);
            }
            changed_.notify_all();
        }
    }

    // Although stop_ is atomic, it is set under the mutex: a thread between testing its condition
    // and going to sleep could otherwise miss the notification.
    void stopAll() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
    }

    const TableSettings& settings_;
    const Layout& layout_;
    const VapourTables& tables_;
    Output& output_;
    const BatchOptions& options_;
    std::vector<Slot> slots_;

    std::mutex mutex_;
    std::condition_variable changed_;
    // Under the mutex: the free slots, the blocks to convert in their order, those converted.
    std::vector<Slot*> free_;
    std::deque<Slot*> todo_;
    std::vector<Slot*> done_;
    bool cutDone_ = false;
    std::atomic<bool> stop_ = false;
    std::exception_ptr error_;
    // The writer's own.
    Totals written_;
    bool writeFailed_ = false;
    // Stored by the cutter and read by the writer for progress, so it can be blocks ahead of the
    // rows written.
    std::atomic<std::uint64_t> bytesRead_ = 0;
};

BatchReport InParallel(ByteSource& source, const TableSettings& settings,
                       const VapourTables& tables, Output& output, const BatchOptions& options) {
    BlockCutter cutter(source, settings.input, options.blockBytes, settings.maxRecordBytes);
    cutter.flushWhenIdle(true);
    Record header;
    const ReadStatus status = cutter.header(header);
    Layout layout;
    if (auto end = HeaderOf(status, header, settings, layout)) return *end;
    // Done before the pipeline starts, so that no row precedes the header and the writer thread
    // then has the output to itself.
    TableConverter(settings, layout, tables).header(output);
    BatchReport report;
    Pipeline pipeline(settings, layout, tables, output, options);
    const ReadStatus cut = pipeline.run(cutter, report);
    if (report.status == BatchReport::Status::Done && cut == ReadStatus::Failed) {
        report.status = BatchReport::Status::ReadFailed;
    }
    // Flushed after a failed read too, so that the rows converted before it go out.
    if (!output.flush()) report.status = BatchReport::Status::WriteFailed;
    return report;
}

}  // namespace

// 0 jobs counts as one, so the pipeline has at least two converters.
BatchReport ConvertInput(ByteSource& source, const TableSettings& settings,
                         const VapourTables& tables, Output& output, const BatchOptions& options) {
    if (options.jobs <= 1) return Stream(source, settings, tables, output, options);
    return InParallel(source, settings, tables, output, options);
}

std::string FailureMessage(const BatchReport& report, const std::string& inputName, int readError,
                           const std::string& outputName, int writeError) {
    switch (report.status) {
        case BatchReport::Status::Done:
            return {};
        case BatchReport::Status::BadHeader:
            return inputName + ": " + report.message;
        case BatchReport::Status::ReadFailed:
            return "cannot read " + inputName + ": " + std::strerror(readError);
        case BatchReport::Status::WriteFailed:
            return "cannot write " + outputName + ": " + std::strerror(writeError);
    }
    return {};
}

std::string CannotOpen(const std::string& inputName, int error) {
    return "cannot open " + inputName + ": " + std::strerror(error);
}

// Works from the right, so that places still to come do not shift: 2000000 gets a comma at 4, then
// at 1. The test at > 3 also keeps the unsigned subtraction from wrapping.
std::string Grouped(std::uint64_t n) {
    std::string text = std::to_string(n);
    for (std::size_t at = text.size(); at > 3; at -= 3) text.insert(at - 3, 1, ',');
    return text;
}

std::string Rows(std::uint64_t n) {
    return Grouped(n) + (n == 1 ? " row" : " rows");
}

// The noun follows the number of rows, "at" or "first at" the number refused. The line number is
// not grouped.
std::string RefusedSummary(std::uint64_t refused, std::uint64_t rows, std::uint64_t firstLine) {
    return Grouped(refused) + " of " + Rows(rows) + " refused (" +
           (refused == 1 ? "at" : "first at") + " line " + std::to_string(firstLine) + ")";
}

}  // namespace hygro::cli
