#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

// Runs `work` on a thread of its own and gives its result, or nothing when it has
// not returned within `deadline`: a hang then fails the test rather than holding
// it. A thread that never returns is left behind and ends with the process.
template<typename Work> auto withinDeadline(std::chrono::seconds deadline, Work work) -> std::optional<decltype(work())>
{
    using Result = decltype(work());
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> result = promise->get_future();
    std::thread([promise, work = std::move(work)]() mutable { promise->set_value(work()); }).detach();
    if (result.wait_for(deadline) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}
