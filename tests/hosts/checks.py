"""The host scripts' soft checks: each failed one is printed and kept, and the script's
exit code says whether any failed."""

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)
