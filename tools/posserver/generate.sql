-- Deterministic sample data of a busy shop for the days up to today. Variables: days (how
-- many business days, today included; 0 leaves the tables empty) and seed (an integer).
-- The same seed, day count and date give the same rows.
\set ON_ERROR_STOP on

SELECT setseed(((:seed % 2000001) - 1000000) / 1000000.0) \g /dev/null

INSERT INTO "Staff" ("Staff Code", "First Name", "Last Name", "Pay Type", "Pay Rate",
                     "Pay Type 2", "Pay Rate 2", "Pay Type 3", "Pay Rate 3")
SELECT (100 + g)::text,
       (ARRAY['Ana','Ben','Cleo','Dev','Eli','Fay','Gus','Hana','Ivo','Jo','Kai','Lena',
              'Max','Nia','Omar','Pia','Quin','Rosa','Sam','Tara','Uma','Vic','Wes','Yara',
              'Zed','Abe','Bea','Cal','Dora','Finn'])[g],
       (ARRAY['Ng','Ortiz','Patel','Quinn','Reyes','Sato','Tran','Ueda','Vance','Weber'])[1 + g % 10],
       CASE WHEN g <= 6 THEN 'Salary' ELSE 'Hourly' END,
       CASE WHEN g <= 6 THEN round((38000 + random() * 22000)::numeric, 0)
            ELSE round((9.5 + floor(random() * 49) * 0.25)::numeric, 2) END,
       CASE WHEN g % 2 = 0 THEN 'Hourly' WHEN g % 7 = 0 THEN 'Salary' ELSE '' END,
       CASE WHEN g % 2 = 0 THEN round((11 + floor(random() * 41) * 0.25)::numeric, 2) ELSE 0 END,
       CASE WHEN g % 5 = 0 THEN 'Hourly' ELSE '' END,
       CASE WHEN g % 5 = 0 THEN round((14 + floor(random() * 33) * 0.25)::numeric, 2) ELSE 0 END
FROM generate_series(1, 30) g;

-- Orders: lunch and dinner peaks, a few after midnight that still belong to the day.
CREATE TEMP TABLE gen_day AS
SELECT d::date AS day,
       (260 + random() * 140 + CASE WHEN extract(isodow FROM d) IN (5, 6) THEN 90 ELSE 0 END)::int AS orders,
       (22 + random() * 4)::int AS shifts
FROM generate_series(current_date - (:days - 1), current_date, interval '1 day') d
ORDER BY d;

CREATE TEMP TABLE gen_order AS
SELECT row_number() OVER (ORDER BY day, promised, k)::int AS num, *
FROM (
    SELECT g.day, k,
           make_time((ARRAY[10,11,11,11,12,12,12,12,13,13,13,14,14,15,16,17,17,17,18,18,18,18,
                            19,19,19,19,20,20,20,21,21,22,23,0,1])[1 + floor(random() * 35)::int],
                     floor(random() * 60)::int, floor(random() * 60)::int) AS promised,
           random() AS status_draw, random() AS discount_draw, random() AS delivery_draw,
           random() AS tip_draw, 1 + floor(random() * 5)::int AS items,
           (101 + floor(random() * 30))::int AS staff
    FROM gen_day g, LATERAL generate_series(1, g.orders) k
) o;

-- Today holds only what has happened so far.
DELETE FROM gen_order
WHERE day = current_date AND (promised > localtime OR promised < time '04:00');

CREATE TEMP TABLE gen_item AS
SELECT o.num, o.day, j,
       (ARRAY['Appetizers','Beer','Burgers','Desserts','Kids Menu','Liquor','Pasta','Pizza',
              'Salads','Sandwiches','Soft Drinks','Wine'])[1 + floor(random() * 12)::int] AS category,
       1 + (random() < 0.2)::int + (random() < 0.05)::int AS quantity,
       round((2.5 + random() * 17.5)::numeric, 2) AS price
FROM gen_order o, LATERAL generate_series(1, o.items) j;

INSERT INTO "OrderItems" ("Order Number", "Business Day", "Category", "Description", "Quantity", "Amount")
SELECT num, day, category, category || ' #' || j, quantity, price * quantity
FROM gen_item ORDER BY num, j;

INSERT INTO "Order" ("Order Number", "Business Day", "Time Ordered", "Time Promised", "Order Type",
                     "Status", "Staff Code", "Total Amount", "Sales Tax Amount",
                     "Delivery Charge Amount", "Tip Amount", "Total Discount")
SELECT num, day, promised - interval '15 minutes', promised,
       CASE WHEN delivery_draw < 0.2 THEN 'Delivery' ELSE 'Counter' END,
       CASE WHEN day = current_date AND promised > localtime - interval '30 minutes' THEN 'Open'
            WHEN status_draw < 0.03 THEN 'Void' ELSE 'Closed' END,
       staff::text,
       net + tax + delivery + tip, tax, delivery, tip, discount
FROM (
    SELECT o.*, s.subtotal - d.discount AS net, d.discount,
           round((s.subtotal - d.discount) * 0.0825, 2) AS tax,
           CASE WHEN o.delivery_draw < 0.2 THEN 3.50 ELSE 0 END AS delivery,
           CASE WHEN o.tip_draw < 0.6 THEN round(s.subtotal * (o.tip_draw / 4)::numeric, 2) ELSE 0 END AS tip
    FROM gen_order o
    JOIN (SELECT num, sum(price * quantity) AS subtotal FROM gen_item GROUP BY num) s USING (num)
    CROSS JOIN LATERAL (SELECT CASE WHEN o.discount_draw < 0.1 THEN round(s.subtotal * 0.1, 2)
                                    ELSE 0 END AS discount) d
) t
ORDER BY num;

-- Shifts: openers, mid shifts and two closers whose clock-out lies past midnight.
CREATE TEMP TABLE gen_shift AS
SELECT g.day, k,
       (101 + floor(random() * 30))::int AS staff,
       CASE WHEN k <= 2 THEN make_time(19 + floor(random() * 3)::int, floor(random() * 4)::int * 15, 0)
            ELSE make_time(6 + floor(random() * 11)::int, floor(random() * 60)::int, 0) END AS time_in,
       CASE WHEN k <= 2 THEN 300 + floor(random() * 60)::int
            ELSE 180 + floor(random() * 360)::int END AS minutes,
       CASE WHEN random() < 0.7 THEN 1 WHEN random() < 0.75 THEN 2 ELSE 3 END AS position
FROM gen_day g, LATERAL generate_series(1, g.shifts) k;

INSERT INTO "Hours" ("Business Day", "Staff Code", "Time In", "Time Out", "Minutes", "Position")
SELECT day, staff::text, time_in,
       CASE WHEN open THEN NULL ELSE time_in + make_interval(mins => minutes) END,
       CASE WHEN open THEN NULL ELSE minutes END,
       position
FROM (
    SELECT s.*, day = current_date
                AND (k <= 2 OR extract(epoch FROM time_in) / 60 + minutes
                               > extract(epoch FROM localtime) / 60) AS open
    FROM gen_shift s
    WHERE NOT (day = current_date AND time_in > localtime)
) t
ORDER BY day, time_in, k;

ANALYZE;
