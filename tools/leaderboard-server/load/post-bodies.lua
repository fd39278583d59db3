-- wrk script: POSTs leaderboard request bodies read from BODIES (one per line, made by
-- `umbra-leaderboard-load bodies`) in random order, and prints requests/s and the latency
-- percentiles on one line.
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"

local bodies = {}

function init(args)
  local path = os.getenv("BODIES") or "bodies.txt"
  for line in io.lines(path) do
    bodies[#bodies + 1] = line
  end
  math.randomseed(os.time() + (tonumber(tostring({}):sub(8), 16) or 0))
end

function request()
  return wrk.format(nil, nil, nil, bodies[math.random(#bodies)])
end

function done(summary, latency, requests)
  io.write(string.format("requests/s %.0f  p50 %.2f ms  p99 %.2f ms  errors %d\n",
    summary.requests / (summary.duration / 1e6), latency:percentile(50) / 1000,
    latency:percentile(99) / 1000, summary.errors.status + summary.errors.connect +
    summary.errors.read + summary.errors.write + summary.errors.timeout))
end
