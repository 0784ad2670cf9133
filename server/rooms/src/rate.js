const clock = require("./clock");

// A token bucket: `rate` tokens a second up to `burst`. A client sending steadily under the rate is
// never refused, however its messages bunch on the way; one above it runs dry after the burst.
class TokenBucket {
  constructor(rate, burst, now = clock.now()) {
    this.rate = rate;
    this.burst = burst;
    this.tokens = burst;
    this.at = now;
  }

  refill(now) {
    if (now > this.at) {
      this.tokens = Math.min(this.burst, this.tokens + ((now - this.at) * this.rate) / 1000);
      this.at = now;
    }
  }

  // Takes n tokens when there are that many; false (and nothing taken) when not.
  take(n, now = clock.now()) {
    this.refill(now);
    if (this.tokens < n) return false;
    this.tokens -= n;
    return true;
  }

  // Adds n to a bucket used as a debt that drains at its rate; true once it is past its burst.
  owe(n, now = clock.now()) {
    this.refill(now);
    this.tokens -= n;
    return this.tokens < 0;
  }

  full(now = clock.now()) {
    this.refill(now);
    return this.tokens >= this.burst;
  }
}

// A rate that fades: what was added in the last second or so, counted as units a second.
class DecayingRate {
  constructor(halfLifeMs = 1000) {
    this.k = Math.LN2 / halfLifeMs;
    this.value = 0;
    this.at = 0;
  }

  add(units, now = clock.now()) {
    this.value = this.read(now) + units;
    this.at = now;
  }

  // The faded sum of what was added.
  read(now = clock.now()) {
    return this.value * Math.exp(-this.k * (now - this.at));
  }

  // Units a second: a steady n a second reads n.
  perSecond(now = clock.now()) {
    return this.read(now) * this.k * 1000;
  }
}

module.exports = { TokenBucket, DecayingRate };
