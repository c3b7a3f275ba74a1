/*
 * Exercises MilestoneRecorder against a real temporary file. open writes a "process start" line at
 * zero at once, and gives nothing for a null, empty or unopenable path. mark appends one line per
 * call, timed in microseconds from the origin passed to open. processStart reads a launcher's
 * microsecond value or falls back to the kernel's start time. The helper lines() reads the file
 * back and checks each line's shape as it goes.
 */
#include <Foundation/MilestoneRecorder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = MilestoneRecorder::Clock;

namespace {

struct Line {
    std::string name;
    long long micros;
};

class MilestoneRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel test runs, and the tests of one run, from
        // sharing a file; any leftover is removed first.
        file_ = fs::temp_directory_path() /
                ("milestones-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove(file_);
    }
    void TearDown() override { fs::remove(file_); }

    // Every line of the file, each checked to have the form milestone<TAB>name<TAB>number.
    std::vector<Line> lines() const {
        std::vector<Line> found;
        std::ifstream in(file_);
        std::string text;
        while (std::getline(in, text)) {
            const auto first = text.find('\t');
            const auto last = text.rfind('\t');
            EXPECT_EQ(text.substr(0, first), "milestone") << text;
            EXPECT_NE(first, last) << text;
            found.push_back(
                {text.substr(first + 1, last - first - 1), std::stoll(text.substr(last + 1))});
        }
        return found;
    }

    fs::path file_;
};

TEST_F(MilestoneRecorderTest, WritesProcessStartThenEachMarkInOrderTimedFromTheOrigin) {
    // An origin 5 ms in the past makes the first mark at least 5000 µs.
    const Clock::time_point origin = Clock::now() - std::chrono::milliseconds(5);
    auto recorder = MilestoneRecorder::open(file_.c_str(), origin);
    ASSERT_TRUE(recorder);
    recorder->mark("first");
    recorder->mark("at a given time", origin + std::chrono::microseconds(1234));
    recorder->mark("second");

    // Written at once, not when the recorder goes.
    const std::vector<Line> written = lines();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0].name, "process start");
    EXPECT_EQ(written[0].micros, 0);
    EXPECT_EQ(written[1].name, "first");
    EXPECT_GE(written[1].micros, 5000);
    EXPECT_EQ(written[2].name, "at a given time");
    EXPECT_EQ(written[2].micros, 1234);
    EXPECT_EQ(written[3].name, "second");
    EXPECT_GE(written[3].micros, written[1].micros);
}

TEST_F(MilestoneRecorderTest, RecordsNothingWithoutADestinationAndReplacesAnOldFile) {
    EXPECT_FALSE(MilestoneRecorder::open(nullptr, Clock::now()));
    EXPECT_FALSE(MilestoneRecorder::open("", Clock::now()));
    EXPECT_FALSE(MilestoneRecorder::open("/nonexistent-folder/milestones", Clock::now()));

    // A stale line that open must truncate away.
    std::ofstream(file_) << "milestone\tfrom an earlier run\t1\n";
    auto recorder = MilestoneRecorder::open(file_.c_str(), Clock::now());
    ASSERT_TRUE(recorder);
    const std::vector<Line> written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].name, "process start");
}

TEST_F(MilestoneRecorderTest, MarksFromManyThreadsAtOnceEachMakeOneWholeLine) {
    auto recorder = MilestoneRecorder::open(file_.c_str(), Clock::now());
    ASSERT_TRUE(recorder);
    constexpr int threads = 8;
    constexpr int marksEach = 200;
    const char* const names[threads] = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7"};
    std::vector<std::thread> markers;
    for (int t = 0; t < threads; ++t)
        markers.emplace_back([&, t] {
            for (int i = 0; i < marksEach; ++i)
                recorder->mark(names[t]);
        });
    for (auto& marker : markers)
        marker.join();

    std::map<std::string, int> counts;
    for (const Line& line : lines())
        ++counts[line.name];
    // Eight thread names plus process start. A torn or merged line would add a stray name or lose
    // a count of 200.
    EXPECT_EQ(counts.size(), threads + 1u);
    for (const char* name : names)
        EXPECT_EQ(counts[name], marksEach) << name;
}

TEST(MilestoneProcessStart, TakesTheLaunchersReadingOrElseTheKernelsStartTime) {
    const Clock::time_point given(std::chrono::microseconds(123456789));
    EXPECT_EQ(MilestoneRecorder::processStart("123456789"), given);

    // The kernel counts in ticks (10 ms on most systems); this process began before now and,
    // being a test, not long ago.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "soon", "-5"}) {
        const Clock::time_point start = MilestoneRecorder::processStart(unusable);
        const Clock::time_point now = Clock::now();
        EXPECT_LE(start, now + std::chrono::milliseconds(20)) << (unusable ? unusable : "null");
        EXPECT_GT(start, now - std::chrono::hours(1)) << (unusable ? unusable : "null");
    }
}

} // namespace
